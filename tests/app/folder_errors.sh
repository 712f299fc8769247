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
grep -q 'nothing could be saved in this run' "$work/err" || { echo "no word that nothing was saved"; exit 1; }

# A file-size limit (a full disk): every save fails, the run says so and exits 1, and the
# save written before survives byte for byte.
"$brickwave" --headless --autoplay --levels 1 --data-dir "$work/full" >/dev/null 2>&1
cp "$work/full/savedGames.gd" "$work/before.gd"
(ulimit -f 1 && "$brickwave" --headless --autoplay --levels 1 --data-dir "$work/full" >/dev/null 2>"$work/err")
status=$?
[ "$status" -eq 1 ] && grep -q 'Progress cannot be saved' "$work/err" ||
  { echo "full disk: exit $status, stderr:"; cat "$work/err"; exit 1; }
cmp -s "$work/before.gd" "$work/full/savedGames.gd" || { echo "full disk: the old save changed"; exit 1; }
# A full disk under --screenshots: the run names the shot it could not write, exits 1 and
# leaves no PNG (stderr goes through a pipe, which the limit does not cover).
told=$( (trap '' XFSZ; ulimit -f 0; "$brickwave" --headless --autoplay --frames 20 --every 10 \
  --data-dir "$work/d3" --screenshots "$work/shots" 2>&1 >/dev/null; echo "exit $?") )
grep -q 'cannot write screenshot ".*frame_000010.png": File too large' <<<"$told" &&
  grep -qx 'exit 1' <<<"$told" && [ -z "$(ls -A "$work/shots")" ] ||
  { echo "full disk under --screenshots: $told"; ls -A "$work/shots"; exit 1; }
expect 2 '--ads needs' -- --headless --ads finish-after-inf --data-dir "$work/d2"

# A save that cannot be opened (a folder in its place), two starts in a row: each says so and
# leaves it where it is; nothing is set aside or saved over it.
mkdir -p "$work/d4/savedGames.gd/keep"
for start in 1 2; do
  expect 1 'savedGames.gd cannot be opened' -- --headless --autoplay --frames 30 --data-dir "$work/d4"
done
[ -d "$work/d4/savedGames.gd/keep" ] && [ -z "$(ls "$work/d4" | grep unreadable)" ] ||
  { echo "the unopenable save was moved or replaced"; ls -la "$work/d4"; exit 1; }
echo "folder errors: told, with their exit codes"
