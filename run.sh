#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game: try --help.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

(
    cd "$root"
    source tools/build.sh
    install_packages
    build release vorn vorn-sandbox >&2
)
exec "$root/build/vorn" "$@"
