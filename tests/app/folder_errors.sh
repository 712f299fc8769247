#!/usr/bin/env bash
# Folders the program cannot make end the run with a clear message and an exit code, never
# with an uncaught exception.
set -uo pipefail
brickwave=$1
work=$2
rm -rf "$work" && mkdir -p "$work" && touch "$work/file"

expect() {  # expect STATUS TEXT -- ARGS...
  local status=$1 text=$2
  shift 3
  "$brickwave" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" -ne "$status" ] || ! grep -qF -- "$text" "$work/err" || grep -q terminate "$work/err"; then
    echo "brickwave $*: exit $got (expected $status), stderr:"; cat "$work/err"; exit 1
  fi
}
expect 2 'cannot make the screenshot folder' -- --headless --autoplay --frames 5 \
  --data-dir "$work/d1" --screenshots "$work/file/shots"
expect 1 'cannot create the data folder' -- --headless --autoplay --frames 5 --data-dir "$work/file/data"
expect 2 '--ads needs' -- --headless --ads finish-after-inf --data-dir "$work/d2"
echo "folder errors: told, with their exit codes"
