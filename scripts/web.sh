#!/usr/bin/env bash
# Builds the web version of the game and serves it on this machine:
#   bash scripts/web.sh [--build-only] [--port N] [--host ADDRESS]
# Installs what is missing (scripts/setup.sh --web), builds the libraries once per version
# into build-web/deps (scripts/web_deps.sh), builds the game with emscripten into
# build-web/game, puts the site together in build-web/site and serves it (default
# http://127.0.0.1:8080/). The README says how to open it from a phone.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=true
port=8080
host=127.0.0.1
while [ $# -gt 0 ]; do
  case $1 in
    --build-only) serve=false ;;
    --port) port=$2; shift ;;
    --host) host=$2; shift ;;
    *) echo "usage: bash scripts/web.sh [--build-only] [--port N] [--host ADDRESS]" >&2; exit 2 ;;
  esac
  shift
done
# emcc's JavaScript optimiser needs Debian's acorn when node is not Debian's own.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=$(nproc 2>/dev/null || echo 2)

bash scripts/setup.sh --web
bash scripts/web_deps.sh build-web/deps
echo "web: building the game"
emcmake cmake -S . -B build-web/game -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRICKWAVE_BENCH=OFF \
  -DBRICKWAVE_WEB_PREFIX="$PWD/build-web/deps/prefix" >build-web/configure.log 2>&1 ||
  { tail -n 30 build-web/configure.log >&2; exit 1; }
if ! cmake --build build-web/game -j "$jobs" --target brickwave >build-web/build.log 2>&1; then
  grep -E "error|FAILED" build-web/build.log | head -n 30 >&2
  exit 1
fi

# The site: the page, its manifest, icons and service worker, and the game's three files,
# each also gzipped for servers that send it compressed.
site=build-web/site
rm -rf "$site" && mkdir -p "$site/icons"
cp web/index.html web/manifest.webmanifest "$site/"
cp build-web/game/app/brickwave.js build-web/game/app/brickwave.wasm build-web/game/app/brickwave.data "$site/"
python3 web/make_icons.py "$site/icons"
files=(index.html manifest.webmanifest brickwave.js brickwave.wasm brickwave.data
  icons/icon-192.png icons/icon-512.png icons/maskable-512.png)
version=$(cd "$site" && cat "${files[@]}" | sha256sum | cut -c1-16)
list="'./'"
for f in "${files[@]}"; do list+=", '$f'"; done
sed -e "s/@VERSION@/$version/" -e "s|@FILES@|$list|" web/sw.js >"$site/sw.js"
for f in "${files[@]}" sw.js; do gzip -9 -k -n "$site/$f"; done
size() { stat -c %s "$1"; }
total=0
for f in "${files[@]}" sw.js; do total=$((total + $(size "$site/$f.gz"))); done
printf 'web: site in %s: wasm %d KB, js %d KB, data %d KB; all of it gzipped %d KB\n' "$site" \
  $(($(size "$site/brickwave.wasm") / 1024)) $(($(size "$site/brickwave.js") / 1024)) \
  $(($(size "$site/brickwave.data") / 1024)) $((total / 1024))
if ! $serve; then exit 0; fi
exec python3 scripts/web_serve.py "$site" --host "$host" --port "$port"
