#!/usr/bin/env bash
# Long soak runs, not part of CI: seeded headless autoplay with the invariants checked every
# frame, in the optimised build and under AddressSanitizer and UndefinedBehaviorSanitizer.
#   bash scripts/soak.sh [ATTEMPTS] [SANITIZED_ATTEMPTS]     (defaults 1000 and 200)
# Prints attempts per minute, findings (runs that exited non-zero) and peak memory per build.
set -euo pipefail
cd "$(dirname "$0")/.."
attempts=${1:-1000}
sanitized=${2:-200}
per_run=50  # attempts per process: long enough to reach later levels, seeds vary the rest
jobs=$(nproc 2>/dev/null || echo 2)
bash scripts/setup.sh >/dev/null

build() {  # build DIR EXTRA_CMAKE_ARGS...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DBRICKWAVE_BENCH=OFF "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" --target brickwave >/dev/null
}

soak() {  # soak NAME BINARY ATTEMPTS
  local name=$1 binary=$2 total=$3
  local work
  work=$(mktemp -d)
  local start findings=0 peak=0 done_attempts=0 seed=1
  start=$(date +%s)
  while [ "$done_attempts" -lt "$total" ]; do
    local n=$((total - done_attempts < per_run ? total - done_attempts : per_run))
    if ! /usr/bin/time -f '%M' -o "$work/rss" "$binary" --headless --autoplay --levels "$n" \
      --seed "$seed" --check-invariants --data-dir "$work/data$seed" \
      --report "$work/report$seed.jsonl" >"$work/out$seed" 2>"$work/err$seed"; then
      findings=$((findings + 1))
      echo "soak $name: seed $seed failed:"
      tail -n 5 "$work/err$seed"
    fi
    local rss
    rss=$(tail -n 1 "$work/rss")
    [ "$rss" -gt "$peak" ] && peak=$rss
    local lines
    lines=$(wc -l <"$work/report$seed.jsonl" 2>/dev/null || echo 0)
    if [ "$lines" -ne "$n" ]; then
      findings=$((findings + 1))
      echo "soak $name: seed $seed finished $lines of $n attempts"
    fi
    done_attempts=$((done_attempts + n))
    seed=$((seed + 1))
  done
  local seconds=$(($(date +%s) - start))
  [ "$seconds" -lt 1 ] && seconds=1
  echo "soak $name: $done_attempts attempts in ${seconds}s ($((done_attempts * 60 / seconds)) per minute)," \
    "$((seed - 1)) processes, findings $findings, peak memory $((peak / 1024)) MiB"
  rm -rf "$work"
  [ "$findings" -eq 0 ]
}

build build-soak -DCMAKE_BUILD_TYPE=Release
soak release build-soak/app/brickwave "$attempts"
build build-asan -DCMAKE_BUILD_TYPE=Debug -DBRICKWAVE_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  soak sanitized build-asan/app/brickwave "$sanitized"
