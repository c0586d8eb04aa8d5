#!/usr/bin/env bash
# Installs what is missing, builds the viewer and starts it on the picture given (or the sample).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target lumora
exec build/src/lumora "$@"
