#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need, when missing.
# Safe to run again: it only installs what is not there yet. With --web it also installs the
# browser build's tools (Debian's emscripten, chromium for its test, node's acorn for emcc)
# and adds the deb-src entry that the libraries' source packages come from.
set -euo pipefail
web=false
if [ "${1:-}" = "--web" ]; then web=true; fi

packages=(
  g++ clang clang-format cmake ninja-build pkg-config make
  libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  libstb-dev nlohmann-json3-dev libfmt-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libclang-rt-14-dev python3 jq
)
if $web; then packages+=(emscripten node-acorn chromium python3-websocket dpkg-dev xz-utils); fi

# The sources of the browser build's libraries come from the same mirror as the packages.
src_list=/etc/apt/sources.list.d/brickwave-src.sources
need_sources=false
if $web && ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then need_sources=true; fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ] && ! $need_sources; then
  echo "setup: all packages present"
  exit 0
fi

[ ${#missing[@]} -eq 0 ] || echo "setup: missing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: cannot install as $(id -un) without sudo; as root, run:" >&2
    if $need_sources; then
      echo "  printf 'Types: deb-src\\nURIs: http://deb.debian.org/debian\\nSuites: bookworm bookworm-updates\\nComponents: main\\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\\n' > $src_list" >&2
    fi
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
# The package manager's own output goes to a log; a failure shows its end.
log=${TMPDIR:-/tmp}/brickwave-setup.log
export DEBIAN_FRONTEND=noninteractive
# Another package manager may hold the lock (unattended upgrades on a fresh machine): wait for
# it, saying so once, for up to BRICKWAVE_SETUP_LOCK_WAIT seconds (default 600).
lock_wait=${BRICKWAVE_SETUP_LOCK_WAIT:-600}
run() {
  local waited=0
  until "${sudo_cmd[@]}" "$@" >>"$log" 2>&1; do
    if [ "$waited" -lt "$lock_wait" ] && tail -n 5 "$log" | grep -qiE 'could not (get|open) lock'; then
      [ "$waited" -eq 0 ] && echo "setup: another package manager holds its lock; waiting up to ${lock_wait}s"
      sleep 5
      waited=$((waited + 5))
      continue
    fi
    echo "setup: '$*' failed; the last lines of $log:" >&2
    tail -n 20 "$log" >&2
    exit 1
  done
}
: >"$log"
if $need_sources; then
  # The mirror the machine's own packages come from, with its source packages.
  uri=$(grep -h -m1 -oE '^URIs: *[^ ]+' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1 |
    sed 's/^URIs: *//')
  uri=${uri:-http://deb.debian.org/debian}
  echo "setup: adding the source packages of $uri ($src_list)"
  printf 'Types: deb-src\nURIs: %s\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uri" | "${sudo_cmd[@]}" tee "$src_list" >/dev/null
fi
echo "setup: updating the package lists (log: $log)"
run apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${#missing[@]} packages"
  run apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
echo "setup: done"
