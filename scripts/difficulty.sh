#!/usr/bin/env bash
# The difficulty and the economy of the shipped levels as the bot's new-player model
# (--bot human) and its skilled model (--bot skilled) meet them.
#   bash scripts/difficulty.sh [--write|--check] [BUILD_DIR]      (BUILD_DIR defaults to build)
# One campaign per model and seed 1 to 10 from a fresh record at level 1, buying what the
# bot's policy buys on the result screens; a campaign stops at the last level won or at a
# level not won in 10 attempts. Prints one progress line per level while it runs, then the
# tables in Markdown; --write puts them into content/levels/README.md and the chart into
# content/levels/difficulty.png, --check fails when either differs from this run. At most 4
# games run at once: the machine is shared. The work is scripts/difficulty.py's.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=print
case "${1:-}" in
  --write | --check) mode=${1#--}; shift ;;
esac
exec python3 scripts/difficulty.py --mode "$mode" --build "${1:-build}"
