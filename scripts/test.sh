#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything and runs the whole test suite.
# With CI=true every compiler warning is an error, and it also checks the formatting, that
# every header compiles alone and the threaded subsystems' tests under ThreadSanitizer, runs
# the suite under AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRICKWAVE_WERROR="$werror"
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# --- CI checks: formatting, headers alone, ThreadSanitizer (one script each) ---
if [ "${CI:-}" = "true" ]; then
  bash scripts/check-format.sh
  bash scripts/check-headers.sh
  bash scripts/tsan.sh
fi
# --- end of CI checks ---

if [ "${CI:-}" = "true" ] || [ "${BRICKWAVE_SANITIZE:-}" = "1" ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRICKWAVE_SANITIZE=ON \
    -DBRICKWAVE_BENCH=OFF -DBRICKWAVE_WERROR="$werror"
  cmake --build build-asan -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
  if [ -x scripts/fuzz.sh ]; then bash scripts/fuzz.sh 20; fi
fi
echo "test: all passed"
