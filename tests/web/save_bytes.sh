#!/usr/bin/env bash
# The browser build writes the same save bytes as the desktop for the same record: the
# desktop's brickwave-tool and the web build's (under node) make and edit saves side by side,
# and every pair must be byte for byte the same.
#   bash tests/web/save_bytes.sh DESKTOP_TOOL WEB_TOOL_JS
set -euo pipefail
desktop=$1
web=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
edits=(
  ""
  "gold=1e6 currentLevel=12 skill.BallNum.level=3"
  "diamond=7 ticket=2 volume=0.25 isVibrationEnabled=false"
  "gold=123456789.125 tripleBallsItemNum=5 shootBallsItemNum=9 systemTime=638000000000000000"
)
checked=0
for i in "${!edits[@]}"; do
  read -r -a edit <<<"${edits[$i]}"
  for side in desktop web; do
    file=$work/$side-$i.gd
    if [ "$side" = desktop ]; then run=("$desktop"); else run=(node --no-experimental-fetch "$web"); fi
    "${run[@]}" save new "$file" >/dev/null
    if [ ${#edit[@]} -gt 0 ]; then "${run[@]}" save set "$file" "${edit[@]}" >/dev/null; fi
  done
  if ! cmp "$work/desktop-$i.gd" "$work/web-$i.gd"; then
    echo "save bytes: the browser build's save differs after: ${edits[$i]:-a fresh record}" >&2
    exit 1
  fi
  checked=$((checked + 1))
done
echo "save bytes: $checked saves written by the browser build match the desktop's byte for byte"
