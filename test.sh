#!/usr/bin/env bash
# usage: ./test.sh [--sanitize | --arm64] [AREA]
# Installs what is missing, builds and runs the tests: all of them, or those of one folder of tests/.
# --arm64 builds the battle's tests for 64-bit ARM and runs them under emulation: a battle must come out the same.
set -euo pipefail
cd "$(dirname "$0")"
source tools/build.sh

preset=release
area=
for argument in "$@"; do
    case $argument in
        --sanitize) preset=sanitize ;;
        --arm64) preset=arm64 area=battle ;;
        -*) sed -n '2,4s/^# //p' "$0" >&2; exit 2 ;;
        *) area=${argument%/} ;;
    esac
done

if [ -n "$area" ] && [ -z "$(find "tests/$area" -name '*_test.cpp' -print -quit 2>/dev/null)" ]; then
    echo "There are no tests in tests/$area." >&2
    exit 1
fi

install_packages
[ "$preset" != arm64 ] || install_packages tools/packages_arm64.txt
python3 tools/check_includes.py
python3 tools/check_doc_paths.py
tools/format.sh --check

if [ -n "$area" ]; then
    build "$preset" "${area}_tests"
    ctest --preset "$preset" --parallel "$(nproc)" --label-regex "^$area\$"
else
    build "$preset" all
    ctest --preset "$preset" --parallel "$(nproc)"
fi
