#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need, when missing.
# Safe to run again: it only installs what is not there yet.
set -euo pipefail

packages=(
  g++ clang clang-format cmake ninja-build pkg-config make
  libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  libstb-dev nlohmann-json3-dev libfmt-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libclang-rt-14-dev python3 jq
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: missing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: cannot install as $(id -un) without sudo; as root, run:" >&2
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
echo "setup: updating the package lists (log: $log)"
run apt-get update -qq
echo "setup: installing ${#missing[@]} packages"
run apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "setup: done"
