#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer on)
# and runs each for a few seconds: bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
ls fuzz/*.cpp >/dev/null 2>&1 || { echo "fuzz: no targets"; exit 0; }
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DBRICKWAVE_SANITIZE=ON -DBRICKWAVE_FUZZ=ON -DBRICKWAVE_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc 2>/dev/null || echo 2)"
for exe in build-fuzz/fuzz/fuzz_*; do
  name=$(basename "$exe")
  corpus="fuzz/corpus/${name#fuzz_}"
  mkdir -p "build-fuzz/corpus/$name"
  [ -d "$corpus" ] && cp -n "$corpus"/* "build-fuzz/corpus/$name/" 2>/dev/null || true
  echo "fuzz: $name for ${seconds}s"
  "$exe" -max_total_time="$seconds" -timeout=10 "build-fuzz/corpus/$name" 2>&1 | tail -n 2
done
