#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the game and runs it. Without a display it
# runs the headless demo. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target brickwave brickwave-tool brickwave-levelmaker
exec ./build/app/brickwave "$@"
