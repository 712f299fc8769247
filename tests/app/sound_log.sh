#!/usr/bin/env bash
# The sound log of the real binary: each level attempt starts with its music, each victory has
# its win and level-up sounds and each defeat its game-over sound, in that order; one seed
# logs the same sounds twice; a log that cannot be written stops the run, naming the file.
set -euo pipefail
brickwave=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "$1"; cat "$work/a.log"; exit 1; }

for run in a b; do
  "$brickwave" --headless --autoplay --levels 3 --seed 3 --data-dir "$work/$run" \
    --report "$work/$run.jsonl" --sound-log "$work/$run.log" >"$work/$run.out" 2>"$work/$run.err"
done
cmp -s "$work/a.log" "$work/b.log" || fail "same seed, different sound logs"
victories=$(grep -c '"outcome":"victory"' "$work/a.jsonl" || true)
defeats=$(grep -c '"outcome":"defeat"' "$work/a.jsonl" || true)
[ "$victories" -ge 1 ] || fail "seed 3 won no level, so the win sound went unchecked"
[ "$(grep -c ' WIN_GAME$' "$work/a.log" || true)" -eq "$victories" ] || fail "one WIN_GAME per victory"
[ "$(grep -c ' LEVEL_UP$' "$work/a.log" || true)" -eq "$victories" ] || fail "one LEVEL_UP per victory"
[ "$(grep -c ' GAMEOVER$' "$work/a.log" || true)" -eq "$defeats" ] || fail "one GAMEOVER per defeat"
# Every line is a frame and a sound name, frames never run back, the music opens each attempt
# and an attempt's end comes after its music: BGM ... WIN_GAME ... LEVEL_UP, or BGM ... GAMEOVER.
awk -v attempts="$((victories + defeats))" '
  NF != 2 || $1 !~ /^[0-9]+$/ || $2 !~ /^[A-Z_]+$/ { print "bad line " NR ": " $0; exit 1 }
  $1 < last { print "frame runs back at line " NR; exit 1 }
  { last = $1 }
  $2 == "BGM" { music++; won = 0; ended = 0 }
  $2 == "WIN_GAME" { if (!music || ended) { print "a win without its music at line " NR; exit 1 } won = 1 }
  $2 == "LEVEL_UP" { if (!won) { print "a level-up before the win at line " NR; exit 1 } ended = 1 }
  $2 == "GAMEOVER" { if (!music || ended) { print "a defeat without its music at line " NR; exit 1 } ended = 1 }
  END { if (music < attempts) { print music " level starts with music for " attempts " attempts"; exit 1 } }
' "$work/a.log" || fail "the sound log is out of order"
[ "$(head -n 1 "$work/a.log" | cut -d' ' -f2)" = BGM ] || fail "the first sound is not the music"

status=0
"$brickwave" --headless --frames 1 --sound-log "$work/missing/s.log" 2>"$work/bad.err" || status=$?
[ "$status" -eq 2 ] || { echo "an unwritable sound log exited $status, not 2"; exit 1; }
grep -q "cannot write the sound log \"$work/missing/s.log\"" "$work/bad.err" ||
  { echo "no message naming the sound log"; cat "$work/bad.err"; exit 1; }
echo "sound log: $(wc -l <"$work/a.log") sounds, $victories victories, $defeats defeats"
