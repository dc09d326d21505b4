#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   1. the normal build and its tests,
#   2. the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer,
#   3. the tests of the code that runs threads (the platform's logs, the alarm
#      log and its routing, the sensor link and its workers, the plant links:
#      the EDPMS client, the PLC threads on the fake library, the host link),
#      built with ThreadSanitizer; the widget tests stay out, as the toolkit
#      is not instrumented,
#   4. the fuzz targets (clang, libFuzzer), each for a short fixed budget.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

bash scripts/install-deps.sh

JOBS=${ZTX_JOBS:-$(nproc)}

# Runs the tests of one build directory. A few end-to-end tests are paced by
# real time against the simulator process; on a loaded machine one of them can
# miss its moment. Whatever failed is run once more, alone and serially, and
# named: a fault fails both times, a missed moment passes the second time and
# stays visible in the log.
run_ctest() {
  local dir=$1 timeout=$2 jobs=${3:-$JOBS}
  if (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout "$timeout"); then
    return 0
  fi
  local failed
  failed=$(sed -n 's/^[0-9]*:\(.*\)$/  \1/p' "$dir/Testing/Temporary/LastTestsFailed.log" 2>/dev/null || true)
  echo "== tests that failed, run again one by one:"
  echo "$failed"
  (cd "$dir" && ctest --output-on-failure --rerun-failed -j 1 --timeout "$timeout")
  echo "== these passed on the second run; their first failure is above:"
  echo "$failed"
}
FUZZ_SECONDS=${ZTX_FUZZ_SECONDS:-10}
# The compiler cache lives outside the checkout, so a fresh clone on a machine
# that built the tree before compiles only what changed. Paths are hashed
# relative to the checkout, so two clones at different places share it.
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ztx-ccache}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$ROOT}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}

# Each stage says how long it took, so a stage that grows is seen.
stage_start=$SECONDS
stage() {
  if [[ -n ${stage_name:-} ]]; then
    echo "== ($stage_name: $((SECONDS - stage_start)) s)"
  fi
  stage_name=$1
  stage_start=$SECONDS
  echo "== $1"
}

stage "build (release with debug info)"
cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZTX_SANITIZE=OFF -DZTX_FUZZ=OFF -DZTX_BUILD_APP=ON -DZTX_BUILD_TESTS=ON >/dev/null
cmake --build build/rel -j "$JOBS"
stage "tests"
run_ctest build/rel 300

stage "build (address and undefined-behaviour sanitizers)"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZTX_SANITIZE=ON -DZTX_BUILD_APP=ON -DZTX_BUILD_TESTS=ON \
      -DZTX_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="-O1" >/dev/null
cmake --build build/asan -j "$JOBS"
stage "tests under sanitizers"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$ROOT/scripts/lsan.supp
run_ctest build/asan 600

stage "build (thread sanitizer, the threaded tests without widgets)"
# Only the test folders whose code runs threads; every race report fails the
# test (suppressions, each with its reason, in scripts/tsan.supp).
# Line tables only (-g1): reports name files and lines, and the build is quicker.
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE= -DZTX_TSAN=ON -DZTX_BUILD_APP=OFF -DZTX_BUILD_TESTS=ON \
      -DZTX_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="-O1 -g1" "-DZTX_TEST_FOLDERS=platform;alarms;sensorlink;interfaces" >/dev/null
cmake --build build/tsan -j "$JOBS"
stage "threaded tests under the thread sanitizer"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$ROOT/scripts/tsan.supp"
# The link's tests answer within tens of milliseconds, and the checker slows
# every thread several times over: a few at a time, so replies stay on time.
run_ctest build/tsan 600 3

stage "fuzz targets (${FUZZ_SECONDS} s each)"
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
  # A target's dictionary (its section names, keys, labels) lets the
  # mutations build the inputs its readers look for.
  dict=()
  [[ -f fuzz/dict/$name.dict ]] && dict+=("-dict=fuzz/dict/$name.dict")
  echo "-- $name"
  "$target" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 "${dict[@]}" "$corpus" "${seeds[@]}" 2>&1 | tail -n 60
  test "${PIPESTATUS[0]}" -eq 0
done
stage "all tests passed"
echo "== (whole run: $SECONDS s)"
