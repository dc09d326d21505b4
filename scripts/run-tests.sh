#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   1. the normal build and its tests,
#   2. the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer,
#   3. the fuzz targets (clang, libFuzzer), each for a short fixed budget.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

bash scripts/install-deps.sh

JOBS=${ZTX_JOBS:-$(nproc)}
FUZZ_SECONDS=${ZTX_FUZZ_SECONDS:-20}
export CCACHE_DIR=${CCACHE_DIR:-$ROOT/build/ccache}

echo "== build (release with debug info)"
cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZTX_SANITIZE=OFF -DZTX_FUZZ=OFF -DZTX_BUILD_APP=ON -DZTX_BUILD_TESTS=ON >/dev/null
cmake --build build/rel -j "$JOBS"
echo "== tests"
(cd build/rel && ctest --output-on-failure -j "$JOBS" --timeout 300)

echo "== build (address and undefined-behaviour sanitizers)"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZTX_SANITIZE=ON -DZTX_BUILD_APP=ON -DZTX_BUILD_TESTS=ON \
      -DZTX_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="-O1" >/dev/null
cmake --build build/asan -j "$JOBS"
echo "== tests under sanitizers"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$ROOT/scripts/lsan.supp
(cd build/asan && ctest --output-on-failure -j "$JOBS" --timeout 600)

echo "== fuzz targets (${FUZZ_SECONDS} s each)"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DZTX_FUZZ=ON -DZTX_BUILD_APP=OFF -DZTX_BUILD_TESTS=OFF -DZTX_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$JOBS"
shopt -s nullglob
for target in build/fuzz/fuzz/fuzz_*; do
  [[ -x "$target" && -f "$target" ]] || continue
  name=$(basename "$target")
  name=${name#fuzz_}
  corpus=build/fuzz/corpus/$name
  mkdir -p "$corpus"
  seeds=()
  [[ -d fuzz/corpus/$name ]] && seeds+=("fuzz/corpus/$name")
  echo "-- $name"
  "$target" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 "$corpus" "${seeds[@]}" 2>&1 | tail -n 60
  test "${PIPESTATUS[0]}" -eq 0
done
echo "== all tests passed"
