#!/usr/bin/env bash
# The threaded subsystems' tests under ThreadSanitizer: the rasterizer's band workers, the
# web-request and link-opener threads (platform_tests) and the save writer's thread
# (record_tests). Only those two test programs and the layers they link are built, in
# build-tsan; every case of both runs, and the first race reported fails its case.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRICKWAVE_TSAN=ON \
  -DBRICKWAVE_BENCH=OFF -DBRICKWAVE_WERROR="$werror" >/dev/null
cmake --build build-tsan -j "$jobs" --target platform_tests record_tests
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -j "$jobs" \
  -L '^(platform|record)$' --no-tests=error
echo "tsan: no data race in the threaded subsystems' tests"
