#!/usr/bin/env bash
# One game per data folder: while a game runs, a second one on the same folder says so and
# exits 1, headless and in a window, before it reads or writes anything there; once the
# first has gone, the folder is free again.
set -uo pipefail
brickwave=$1
work=$2
rm -rf "$work" && mkdir -p "$work/d"
line='brickwave: Brickwave is already running with this data folder'

"$brickwave" --headless --autoplay --levels 100000 --data-dir "$work/d" >"$work/first.out" 2>&1 &
first=$!
trap 'kill $first 2>/dev/null' EXIT
# Held once the kernel lists a lock on the lock file's inode.
for _ in $(seq 200); do
  if [ -f "$work/d/brickwave.lock" ] &&
    grep -q ":$(stat -c %i "$work/d/brickwave.lock") " /proc/locks; then
    break
  fi
  sleep 0.05
done
kill -0 "$first" 2>/dev/null || { echo "the first game ended early:"; cat "$work/first.out"; exit 1; }

second() {  # second NAME ARGS...: runs a second game and checks what it said and did
  local name=$1
  shift
  timeout 20 "$brickwave" "$@" --data-dir "$work/d" >"$work/$name.out" 2>"$work/$name.err"
  local status=$?
  if [ "$status" -ne 1 ] || [ "$(head -n 1 "$work/$name.err")" != "$line" ] ||
    grep -q 'persistent data folder' "$work/$name.out" "$work/$name.err"; then
    echo "$name: exit $status, stdout:"; cat "$work/$name.out"; echo "stderr:"; cat "$work/$name.err"
    exit 1
  fi
}
second headless --headless --autoplay --levels 1
# In a window: the line, a message box where a display answers, then the end. Here the
# display answers nothing, so the box cannot show; the game still ends at once.
DISPLAY=:97 WAYLAND_DISPLAY= second window

kill "$first" && wait "$first" 2>/dev/null
"$brickwave" --headless --autoplay --levels 1 --data-dir "$work/d" >"$work/after.out" 2>&1 ||
  { echo "the folder stayed locked after the first game ended:"; cat "$work/after.out"; exit 1; }
echo "data folder lock: a second game is told and stops, in both modes"
