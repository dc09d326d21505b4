#!/usr/bin/env bash
# Installs what is missing, builds in release and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
bash scripts/install-deps.sh
JOBS=${ZTX_JOBS:-$(nproc)}
cmake -S . -B build/demo -G Ninja -DCMAKE_BUILD_TYPE=Release -DZTX_BUILD_TESTS=OFF -DZTX_BUILD_BENCH=OFF >/dev/null
cmake --build build/demo -j "$JOBS" --target PendrixZTX
export ZTX_HOME=${ZTX_HOME:-$ROOT/build/demo/home}
mkdir -p "$ZTX_HOME"
exec build/demo/PendrixZTX "$@"
