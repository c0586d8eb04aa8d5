#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   scripts/test.sh                 the normal build (build/)
#   scripts/test.sh --sanitize      AddressSanitizer + UndefinedBehaviorSanitizer (build-sanitize/)
#   scripts/test.sh -R Bmp          only the tests whose names match (passed on to ctest)
set -euo pipefail
cd "$(dirname "$0")/.."

preset=default
if [ "${1:-}" = "--sanitize" ]; then
  preset=sanitize
  shift
fi

bash scripts/bootstrap.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)" "$@"
