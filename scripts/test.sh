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
# --- web: the browser build (scripts/web.sh), its record and bus tests under node, the
# save bytes against the desktop's, and the site in headless Chromium. BRICKWAVE_WEB=0 skips.
if [ "${BRICKWAVE_WEB:-1}" = "1" ]; then
  bash scripts/web.sh --build-only
  NODE_PATH=/usr/share/nodejs cmake --build build-web/game -j "$jobs" \
    --target record_tests bus_tests brickwave-tool \
    >build-web/tests-build.log 2>&1 || { tail -n 30 build-web/tests-build.log >&2; exit 1; }
  ctest --test-dir build-web/game -L web --output-on-failure
  bash tests/web/save_bytes.sh build/app/brickwave-tool build-web/game/app/brickwave-tool.js
  /usr/bin/python3 tests/web/browser_test.py build-web/site
fi
# --- end web ---
echo "test: all passed"
