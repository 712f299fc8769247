#!/usr/bin/env bash
# The difficulty of the shipped levels as the human-like bot (--bot human) meets them.
#   bash scripts/difficulty.sh [--write|--check] [BUILD_DIR]      (BUILD_DIR defaults to build)
# First try: each level from a fresh record placed on it (no skill levels, no continue offer,
# as the first attempt after a start has none), one attempt per seed 1 to 10.
# With upgrades: one campaign per seed from level 1, buying what the bot's policy buys on the
# result screens; the attempts each level took until it was won. A campaign stops at the last
# level won or at a level that took more than kMaxAttempts attempts.
# Prints the table in Markdown; --write puts it into content/levels/README.md, --check fails
# when the README's table differs from this run. At most 6 runs at once: the machine is shared.
set -euo pipefail
cd "$(dirname "$0")/.."
SEEDS=10
MAX_ATTEMPTS=10
JOBS=6
CHUNK=12  # campaign attempts per process; the save carries the campaign on
readme=content/levels/README.md
begin='<!-- difficulty table: scripts/difficulty.sh --write -->'
end='<!-- end of difficulty table -->'

if [ "${1:-}" = "--job" ]; then
  shift
  kind=$1 bin=$2 work=$3 level=$4 seed=$5
  game=$bin/app/brickwave
  tool=$bin/app/brickwave-tool
  if [ "$kind" = first ]; then
    d=$work/first-$level-$seed
    mkdir -p "$d"
    "$tool" save new "$d/savedGames.gd" >/dev/null
    "$tool" save set "$d/savedGames.gd" currentLevel=$((level - 1)) >/dev/null
    "$game" --headless --autoplay --bot human --levels 1 --seed "$seed" --data-dir "$d" \
      --report "$d/report.jsonl" >/dev/null 2>&1
    jq -r '.outcome' "$d/report.jsonl" >"$work/first.$level.$seed"
    rm -rf "$d"
    exit 0
  fi
  # A campaign: chunks of attempts until the last level is won or one level takes too long.
  levels=$level
  d=$work/campaign-$seed
  mkdir -p "$d"
  for ((chunk = 0; chunk * CHUNK < MAX_ATTEMPTS * levels; ++chunk)); do
    "$game" --headless --autoplay --bot human --levels "$CHUNK" --seed "$((seed * 1000 + chunk))" \
      --data-dir "$d" --report "$d/report.jsonl" >/dev/null 2>&1
    status=$(jq -rs --argjson last "$levels" --argjson max "$MAX_ATTEMPTS" '
      reduce .[] as $a ({tries: {}, done: false, stuck: false};
        if .done or .stuck then . else
          .tries[($a.level | tostring)] += 1
          | if $a.outcome == "victory" and $a.level == $last then .done = true
            elif .tries[($a.level | tostring)] > $max then .stuck = true else . end
        end) | if .done or .stuck then "stop" else "go" end' "$d/report.jsonl")
    [ "$status" = stop ] && break
  done
  cp "$d/report.jsonl" "$work/campaign.$seed.jsonl"
  rm -rf "$d"
  exit 0
fi

mode=print
case "${1:-}" in
  --write | --check) mode=${1#--}; shift ;;
esac
bin=$(cd "${1:-build}" && pwd)
for b in app/brickwave app/brickwave-tool; do
  [ -x "$bin/$b" ] || { echo "difficulty: $bin/$b is missing; build first" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stages=$(jq -r '[.stages[] | .levels | length] | @tsv' content/game.json)
total=$(jq '[.stages[].levels[]] | length' content/game.json)

{
  for ((seed = 1; seed <= SEEDS; ++seed)); do echo "campaign $bin $work $total $seed"; done
  for ((level = 1; level <= total; ++level)); do
    for ((seed = 1; seed <= SEEDS; ++seed)); do echo "first $bin $work $level $seed"; done
  done
} | xargs -P "$JOBS" -L 1 bash "$0" --job

table=$(
  # Attempts per level and seed until the first victory; "-" for a level never won.
  for ((seed = 1; seed <= SEEDS; ++seed)); do
    jq -rs --argjson seed "$seed" --argjson max "$MAX_ATTEMPTS" '
      reduce .[] as $a ({tries: {}, won: {}};
        ($a.level | tostring) as $l
        | if .won[$l] then . else .tries[$l] += 1 | if $a.outcome == "victory" then .won[$l] = .tries[$l] else . end end)
      | .won | to_entries[] | "\(.key) \($seed) \(.value)"' "$work/campaign.$seed.jsonl"
  done >"$work/attempts"
  for ((level = 1; level <= total; ++level)); do
    wins=0
    for ((seed = 1; seed <= SEEDS; ++seed)); do
      [ "$(cat "$work/first.$level.$seed")" = victory ] && wins=$((wins + 1))
    done
    echo "$level $wins"
  done >"$work/first"
  awk -v stages="$stages" -v seeds="$SEEDS" -v max="$MAX_ATTEMPTS" '
    BEGIN { n = split(stages, count, "\t"); l = 0
            for (s = 1; s <= n; ++s) for (i = 1; i <= count[s]; ++i) stageOf[++l] = s }
    FILENAME ~ /attempts$/ { tries[$1, $2] = $3; next }
    { first[$1] = $2; levels = $1 }
    END {
      print "| Level | Stage | First try, no upgrades (wins of " seeds ") | Attempts with upgrades, seeds 1 to " seeds " | Won within 5 attempts | Won within " max " attempts |"
      print "|---|---|---|---|---|---|"
      for (l = 1; l <= levels; ++l) {
        s = stageOf[l]; line = ""; five = 0; ten = 0
        for (seed = 1; seed <= seeds; ++seed) {
          t = ((l, seed) in tries) ? tries[l, seed] : "-"
          line = line (seed > 1 ? " " : "") t
          if (t != "-" && t <= 5) five++
          if (t != "-" && t <= max) ten++
        }
        print "| " l " | " s " | " first[l] " | " line " | " five " | " ten " |"
        if (!(s in minFirst) || first[l] < minFirst[s]) minFirst[s] = first[l]
        if (!(s in maxFirst) || first[l] > maxFirst[s]) maxFirst[s] = first[l]
        if (!(s in min5) || five < min5[s]) min5[s] = five
        if (!(s in min10) || ten < min10[s]) min10[s] = ten
      }
      print ""
      print "| Stage | First-try wins per level (fewest to most, of " seeds ") | Won within 5 attempts, fewest seeds of a level | Won within " max " attempts, fewest seeds of a level |"
      print "|---|---|---|---|"
      for (s = 1; s <= n; ++s)
        print "| " s " | " minFirst[s] " to " maxFirst[s] " | " min5[s] " | " min10[s] " |"
    }' "$work/attempts" "$work/first"
)

case $mode in
  print) echo "$table" ;;
  write)
    awk -v begin="$begin" -v end="$end" -v table="$table" '
      $0 == begin { print; print table; skip = 1; next }
      $0 == end { skip = 0 }
      !skip { print }' "$readme" >"$work/readme"
    grep -qxF "$begin" "$readme" || { echo "difficulty: $readme has no line \"$begin\"" >&2; exit 1; }
    cp "$work/readme" "$readme"
    echo "difficulty: table written into $readme"
    ;;
  check)
    shipped=$(awk -v begin="$begin" -v end="$end" '$0 == end { skip = 0 } skip { print } $0 == begin { skip = 1 }' "$readme")
    if [ "$shipped" != "$table" ]; then
      echo "difficulty: the table in $readme differs from this run:" >&2
      diff <(echo "$shipped") <(echo "$table") >&2 || true
      exit 1
    fi
    echo "difficulty: the table in $readme holds"
    ;;
esac
