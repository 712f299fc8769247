#!/usr/bin/env bash
# Whole-game checks on the real binary: two headless autoplay runs with one seed write
# identical reports (with the perfect and the human-like bot), and a longer soak run keeps every invariant (the binary exits 1
# naming the broken rule otherwise).
set -euo pipefail
brickwave=$1
work=$2
rm -rf "$work" && mkdir -p "$work"

for run in a b; do
  "$brickwave" --headless --autoplay --levels 4 --seed 11 --data-dir "$work/$run" \
    --report "$work/$run.jsonl" >"$work/$run.out"
done
[ "$(wc -l <"$work/a.jsonl")" -eq 4 ] || { echo "expected 4 report lines"; cat "$work/a.jsonl"; exit 1; }
cmp "$work/a.jsonl" "$work/b.jsonl" || { echo "same seed, different reports"; diff "$work/a.jsonl" "$work/b.jsonl"; exit 1; }
# The human-like hands draw from their own seeded source: one seed, one report.
for run in ha hb; do
  "$brickwave" --headless --autoplay --bot human --levels 2 --seed 3 --data-dir "$work/$run" \
    --report "$work/$run.jsonl" >"$work/$run.out"
done
cmp "$work/ha.jsonl" "$work/hb.jsonl" || { echo "human bot: same seed, different reports"; exit 1; }
# The run ends once the last attempt's result screen shows: one "gameOver" per attempt.
[ "$(grep -c '"gameOver"' "$work/a/analytics.jsonl")" -eq 4 ] || { echo "expected 4 gameOver events"; exit 1; }

"$brickwave" --headless --autoplay --levels 12 --seed 5 --check-invariants \
  --data-dir "$work/soak" --report "$work/soak.jsonl" >"$work/soak.out"
[ "$(wc -l <"$work/soak.jsonl")" -eq 12 ] || { echo "soak run did not finish 12 attempts"; exit 1; }
grep -q '"outcome":"victory"' "$work/soak.jsonl" || { echo "soak run won no level"; exit 1; }
# Without a display the demo plays in a folder of its own and leaves the player's alone.
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$work/home" "$brickwave" >"$work/demo.out"
grep -q "running the headless demo" "$work/demo.out" || { echo "no demo without a display"; exit 1; }
[ ! -e "$work/home/.local/share/brickwave" ] || { echo "the demo wrote into the player's data folder"; exit 1; }
echo "headless runs: deterministic and invariants held"
