#!/usr/bin/env bash
# The golden replays in tests/replays/: recorded attempts the suite plays back headless
# (ctest -L replays), so that a change to what the game does fails loudly, naming the first
# frame where play went another way.
#   bash scripts/replays.sh                    plays each one back and tells how it went
#   bash scripts/replays.sh --rerecord "WHY"   records them all again from their recipes, when a
#                                              change to play is meant, and notes why in
#                                              tests/replays/NOTES.md
# The programs come from build/ (BUILD=folder for another build). The window attempt is
# recorded under xvfb-run with xdotool's pointer and keys; without them it is left as it was.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
game=$build/app/brickwave
tool=$build/app/brickwave-tool
golden=tests/replays

# name | record edits (brickwave-tool save set ...; "-" for a fresh record) | options
recipes=(
  "stage1-won|-|--levels 2 --seed 1"
  "stage2-lost|currentLevel=12|--bot human --levels 1 --seed 2"
  "stage2-continued|currentLevel=15|--bot human --levels 2 --seed 2 --ads finish-after-2"
  "stage3-won|currentLevel=20|--levels 1 --seed 1"
  "stage4-won|currentLevel=30|--levels 1 --seed 2"
  "stage5-won|currentLevel=40|--levels 1 --seed 2"
  "wheel-and-piggy-bank|hasUnlockedWheel=true hasUnlockedPiggyBank=true ticket=2 goldOnHold=4000|--from-menu --levels 2 --seed 3"
)

verify() {
  local failed=0 file said
  for file in "$golden"/*.bwr; do
    local started=$SECONDS
    said=$("$game" --headless --replay "$file" 2>&1 | grep -E "^(replay:|brickwave:)" | tail -n 1 || true)
    if [[ $said == "replay: identical"* ]]; then
      echo "replays: $(basename "$file"): as recorded ($((SECONDS - started)) s)"
    else
      echo "replays: $(basename "$file"): ${said:-no word from the replay}"
      failed=1
    fi
  done
  [ "$failed" -eq 0 ] ||
    { echo "replays: play changed; if that was meant: bash scripts/replays.sh --rerecord \"why\""; exit 1; }
}

record_bot() {  # record_bot NAME EDITS OPTIONS
  local name=$1 edits=$2 options=$3 dir
  dir=$(mktemp -d)
  if [ "$edits" != "-" ]; then
    "$tool" save new "$dir/savedGames.gd" >/dev/null
    # shellcheck disable=SC2086
    "$tool" save set "$dir/savedGames.gd" $edits >/dev/null
  fi
  # shellcheck disable=SC2086
  "$game" --headless --autoplay --data-dir "$dir" $options >/dev/null 2>&1
  cp "$(ls "$dir"/replays/*.bwr | tail -n 1)" "$golden/$name.bwr"
  rm -rf "$dir"
  echo "replays: recorded $name"
}

# A person's first attempt in a window: the daily reward, play, and soon after the release a
# pause and the options (a volume change), then the pad swept left and right until the level
# is lost.
record_window() {
  if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
    echo "replays: no xvfb-run or xdotool: window-pause-and-options.bwr is left as it was"
    return
  fi
  local dir
  dir=$(mktemp -d)
  xvfb-run -a -s "-screen 0 540x960x24" bash -c '
    set -u
    game=$1 dir=$2
    "$game" --data-dir "$dir" >"$dir/out" 2>&1 &
    pid=$!
    glide() { local i; for ((i = 1; i <= $5; i++)); do
      xdotool mousemove $(($1 + ($3 - $1) * i / $5)) $(($2 + ($4 - $2) * i / $5)); sleep 0.03; done; }
    tap() { glide "$@" 12; sleep 0.2; xdotool mousedown 1; sleep 0.12; xdotool mouseup 1; sleep 0.4; }
    sleep 6
    tap 100 100 270 760 && sleep 1.5     # the cross-promotion panel: CLOSE
    tap 270 760 270 730 && sleep 2       # the daily reward: COLLECT
    tap 270 730 270 690 && sleep 3       # the menu: PLAY
    tap 270 690 270 810 && sleep 1.5     # the stage panel: START
    tap 270 810 270 760 && sleep 0.8     # the release
    xdotool key p && sleep 1             # pause
    tap 270 760 270 590 && sleep 1       # the pause menu: OPTIONS
    tap 270 590 300 230 && sleep 0.5     # the volume, lower
    tap 300 230 270 835 && sleep 1       # CLOSE
    tap 270 835 270 420 && sleep 0.5     # the pause menu: RESUME
    for k in $(seq 1 60); do
      [ -n "$(ls "$dir"/replays 2>/dev/null)" ] && break
      glide 270 760 160 760 12; glide 160 760 380 760 20; glide 380 760 270 760 10
    done
    kill "$pid"; wait "$pid" 2>/dev/null
  ' _ "$game" "$dir"
  if ls "$dir"/replays/*.bwr >/dev/null 2>&1; then
    cp "$(ls "$dir"/replays/*.bwr | head -n 1)" "$golden/window-pause-and-options.bwr"
    echo "replays: recorded window-pause-and-options"
  else
    echo "replays: the window attempt did not end; window-pause-and-options.bwr is left as it was"
  fi
  rm -rf "$dir"
}

if [ "${1:-}" = "--rerecord" ]; then
  why=${2:?"replays: say why play changed: --rerecord \"why\""}
  [ -x "$game" ] && [ -x "$tool" ] || { echo "replays: build the game first (cmake --build $build)"; exit 1; }
  for recipe in "${recipes[@]}"; do
    IFS='|' read -r name edits options <<<"$recipe"
    record_bot "$name" "$edits" "$options"
  done
  record_window
  printf -- '- %s, %s: %s\n' "$(date +%Y-%m-%d)" "$("$tool" replay show "$golden/stage1-won.bwr" | sed -n 's/.*build \(.*\), content.*/\1/p')" "$why" >>"$golden/NOTES.md"
fi
verify
