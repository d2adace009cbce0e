#!/usr/bin/env bash
# Formats every C++ file. With --check, changes nothing and fails if a file would change.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
[ "${1:-}" != --check ] || mode=(--dry-run --Werror)
find src tests bench tools \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -r -n 32 -P "$(nproc)" clang-format "${mode[@]}"
