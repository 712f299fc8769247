#!/usr/bin/env bash
# Long soak runs, not part of CI: seeded headless autoplay with the invariants checked every
# frame, in the optimised build and under AddressSanitizer and UndefinedBehaviorSanitizer.
#   bash scripts/soak.sh [ATTEMPTS] [SANITIZED_ATTEMPTS]     (defaults 1000 and 200)
# Prints attempts per minute, findings (runs that exited non-zero) and peak memory per build.
set -euo pipefail
cd "$(dirname "$0")/.."
attempts=${1:-1000}
sanitized=${2:-200}
# Attempts per process: long enough to reach later levels, seeds vary the rest; the slower
# sanitized build runs shorter processes so more of them run side by side.
per_run=50
jobs=$(nproc 2>/dev/null || echo 2)
bash scripts/setup.sh >/dev/null

build() {  # build DIR EXTRA_CMAKE_ARGS...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DBRICKWAVE_BENCH=OFF "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" --target brickwave >/dev/null
}

# One process: n attempts from one seed; its exit status, peak memory and report stay in work.
run_one() {  # run_one BINARY WORK SEED N
  local binary=$1 work=$2 seed=$3 n=$4
  local status=0
  /usr/bin/time -f '%M' -o "$work/rss$seed" "$binary" --headless --autoplay --levels "$n" \
    --seed "$seed" --check-invariants --data-dir "$work/data$seed" \
    --report "$work/report$seed.jsonl" >"$work/out$seed" 2>"$work/err$seed" || status=$?
  echo "$status" >"$work/status$seed"
}

soak() {  # soak NAME BINARY ATTEMPTS PER_RUN
  local name=$1 binary=$2 total=$3 per_run=$4
  local work
  work=$(mktemp -d)
  local start seeds=0 left=$total
  start=$(date +%s)
  # Processes run side by side, one per core.
  while [ "$left" -gt 0 ]; do
    local n=$((left < per_run ? left : per_run))
    seeds=$((seeds + 1))
    left=$((left - n))
    echo "$n" >"$work/want$seeds"
    run_one "$binary" "$work" "$seeds" "$n" &
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  done
  wait
  local findings=0 peak=0 attempts=0 seed
  for seed in $(seq 1 "$seeds"); do
    local lines rss
    lines=$(wc -l <"$work/report$seed.jsonl" 2>/dev/null || echo 0)
    rss=$(tail -n 1 "$work/rss$seed" 2>/dev/null || echo 0)
    [ "$rss" -gt "$peak" ] 2>/dev/null && peak=$rss
    attempts=$((attempts + lines))
    if [ "$(cat "$work/status$seed")" != 0 ] || [ "$lines" -ne "$(cat "$work/want$seed")" ]; then
      findings=$((findings + 1))
      echo "soak $name: seed $seed exited $(cat "$work/status$seed") after $lines attempts:"
      tail -n 5 "$work/err$seed"
    fi
  done
  local seconds=$(($(date +%s) - start))
  [ "$seconds" -lt 1 ] && seconds=1
  echo "soak $name: $attempts attempts in ${seconds}s ($((attempts * 60 / seconds)) per minute," \
    "$seeds processes, $jobs at a time), findings $findings, peak memory $((peak / 1024)) MiB"
  rm -rf "$work"
  [ "$findings" -eq 0 ]
}

build build-soak -DCMAKE_BUILD_TYPE=Release
soak release build-soak/app/brickwave "$attempts" "$per_run"
build build-asan -DCMAKE_BUILD_TYPE=Debug -DBRICKWAVE_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  soak sanitized build-asan/app/brickwave "$sanitized" 20
