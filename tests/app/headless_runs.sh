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
# From the menu the bot collects the daily reward of a fresh record and presses play; a second
# start the same day finds nothing to collect, and one after the tool moved the last collection
# back a day (and a minute, as the runs follow each other within seconds) pays the second day.
menu() {
  "$brickwave" --headless --autoplay --from-menu --levels 1 --seed 3 --data-dir "$work/menu" \
    --report "$work/menu$1.jsonl" >"$work/menu$1.out"
  grep -qF "\"rewards\":$2,\"skills\"" "$work/menu$1.jsonl" ||
    { echo "menu run $1: expected rewards $2"; cat "$work/menu$1.jsonl"; exit 1; }
}
menu 1 '{"daily":{"ticket":1.0,"shootBallsItemNum":30}}'
menu 2 '{}'
save="$work/menu/savedGames.gd"
last=$("${brickwave%/*}/brickwave-tool" save show "$save" | sed -n 's/.*"lastRewardTime": \([0-9]*\).*/\1/p')
"${brickwave%/*}/brickwave-tool" save set "$save" lastRewardTime=$((last - 864600000000)) >/dev/null
menu 3 '{"daily":{"ticket":1.0,"tripleBallsItemNum":10}}'
# A run that ends before the menu has loaded the record leaves the save as it was.
"$brickwave" --headless --scene Logo --frames 30 --data-dir "$work/menu" >/dev/null 2>&1
"${brickwave%/*}/brickwave-tool" save show "$save" | grep -q '"currentPlayDay": 2' || { echo "a run on the logo scene replaced the save"; exit 1; }
# Without a display the demo plays in a folder of its own and leaves the player's alone.
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$work/home" "$brickwave" >"$work/demo.out"
grep -q "running the headless demo" "$work/demo.out" || { echo "no demo without a display"; exit 1; }
[ ! -e "$work/home/.local/share/brickwave" ] || { echo "the demo wrote into the player's data folder"; exit 1; }
echo "headless runs: deterministic and invariants held"
