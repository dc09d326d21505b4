#!/usr/bin/env bash
# Renders the program's windows to PNG files without a display, one per
# window, each with its caption; fails when a window does not open, a box
# nobody expected appears, or two pictures are alike.
#
#   scripts/screenshots.sh [output folder]     (default build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=${1:-build/screenshots}
if [[ ! -f build/build.ninja ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --target ztx-screenshots -j "${ZTX_JOBS:-6}" >/dev/null
HOME_DIR=$(mktemp -d)
trap 'rm -rf "$HOME_DIR"' EXIT
# A program folder and profile of its own, which the program fills on its
# first run (no sensor, no start-up dialog): nothing of the user's is read.
ZTX_HOME="$HOME_DIR" ZTX_PROFILE="$HOME_DIR/profile.ini" QT_QPA_PLATFORM=offscreen \
  build/tools/screenshots/ztx-screenshots "$OUT"
