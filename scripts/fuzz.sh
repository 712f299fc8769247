#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer on)
# and runs each for a few seconds: bash scripts/fuzz.sh [SECONDS]
# Only the fuzzers and the layers they link are built. A fuzzer that fails has its whole log
# shown (the crash report and the input it saved); one that passes shows its last line.
# Memory is capped well above what the real code needs (a save or level image of a few KiB;
# the sanitizers' own overhead counts towards the resident size), so an input that makes a
# reader allocate what a crafted count or size claims fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
ls fuzz/*.cpp >/dev/null 2>&1 || { echo "fuzz: no targets"; exit 0; }
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DBRICKWAVE_SANITIZE=ON -DBRICKWAVE_FUZZ=ON -DBRICKWAVE_BENCH=OFF \
  -DBRICKWAVE_WERROR="$werror" >/dev/null
cmake --build build-fuzz -j "$(nproc 2>/dev/null || echo 2)" --target fuzz
failed=()
for exe in build-fuzz/fuzz/fuzz_*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  name=$(basename "$exe")
  corpus="fuzz/corpus/${name#fuzz_}"
  mkdir -p "build-fuzz/corpus/$name"
  [ -d "$corpus" ] && cp -n "$corpus"/* "build-fuzz/corpus/$name/" 2>/dev/null || true
  log="build-fuzz/$name.log"
  echo "fuzz: $name for ${seconds}s"
  if "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=512 -malloc_limit_mb=256 \
    -print_final_stats=1 \
    -artifact_prefix="build-fuzz/$name-" "build-fuzz/corpus/$name" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $name: ${runs:-?} runs; $(grep -E '^(#[0-9]+|Done)' "$log" | tail -n 1)"
  else
    cat "$log"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}"
  exit 1
fi
echo "fuzz: all passed"
