#!/usr/bin/env bash
# Builds the libraries of the web version from Debian's source packages into one prefix:
#   bash scripts/web_deps.sh PREFIX_ROOT
# Each library is built once per source version (a stamp file names it), with one line of
# progress each; a library whose stamp is there is taken as it is. Its build log stays under
# PREFIX_ROOT/logs. Needs emcmake (Debian's emscripten) and a deb-src entry (scripts/setup.sh
# --web makes both).
set -euo pipefail
root=$(realpath -m "$1")
prefix=$root/prefix
src=$root/src
logs=$root/logs
mkdir -p "$prefix/include" "$prefix/lib" "$src" "$logs" "$root/stamps"
jobs=$(nproc 2>/dev/null || echo 2)
# C++ libraries throw through the game's own frames, so they use the same exception model.
export CFLAGS="-O2" CXXFLAGS="-O2 -fwasm-exceptions"
# emcc's optimiser needs Debian's acorn when node is not Debian's own.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The source version apt would fetch, e.g. 2.26.5+dfsg-1.
source_version() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -n 1
}

# Unpacks the Debian source package $1 (at its version $2) and prints its folder.
unpack() {
  local dir=$src/$1-$2 ok=true
  if [ ! -d "$dir" ]; then
    rm -rf "$src/unpack" && mkdir -p "$src/unpack"
    (cd "$src/unpack" && apt-get source -q --download-only "$1=$2" >>"$logs/$1.log" 2>&1 &&
      dpkg-source --no-check -x ./*.dsc "$dir" >>"$logs/$1.log" 2>&1) || { ok=false; rm -rf "$dir"; }
    rm -rf "$src/unpack" "$src"/*.orig*
  fi
  $ok || return 1
  echo "$dir"
}

cmake_build() {
  local name=$1 dir=$2
  shift 2
  rm -rf "$root/work/$name"
  emcmake cmake -S "$dir" -B "$root/work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$root/work/$name" -j "$jobs"
  cmake --install "$root/work/$name"
  rm -rf "$root/work/$name"
}

build_sdl2() {
  cmake_build sdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}
build_freetype() {
  cmake_build freetype "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_ttf() {
  cmake_build ttf "$1" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
}
# WAV only: its Vorbis reader is stb's, whose symbols the game's own stb build has too.
build_mixer() {
  cmake_build mixer "$1" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVE=ON
}
# wasm is 32-bit, but the game keeps a 64-bit weak handle in each fixture's user data: the
# user settings are Box2D's defaults with 64-bit user data (the game defines B2_USER_SETTINGS
# when it includes Box2D too).
build_box2d() {
  local settings=$1/include/box2d/b2_user_settings.h
  sed -n '/^#else/,/^#endif \/\/ B2_USER_SETTINGS/p' "$1/include/box2d/b2_settings.h" |
    sed '1d;$d; s/uintptr_t pointer;/uint64_t pointer;/' >"$settings"
  cmake_build box2d "$1" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_USER_SETTINGS=ON
  cp "$settings" "$prefix/include/box2d/"
}
build_fmt() {
  cmake_build fmt "$1" -DFMT_TEST=OFF -DFMT_DOC=OFF
}
# GoogleTest comes as sources with Debian's googletest package, not as a source package.
build_gtest() {
  cmake_build gtest /usr/src/googletest -Dgtest_disable_pthreads=ON -DINSTALL_GTEST=ON
}
# Debian's libstb is built for the machine: the game's stb parts are compiled here, with the
# headers copied beside them (never the machine's whole /usr/include).
build_stb() {
  mkdir -p "$prefix/include/stb" "$root/work/stb"
  cp /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h \
    /usr/include/stb/stb_vorbis.h "$prefix/include/stb/"
  printf '%s\n' '#define STB_IMAGE_IMPLEMENTATION' '#include "stb_image.h"' \
    '#define STB_IMAGE_WRITE_IMPLEMENTATION' '#include "stb_image_write.h"' \
    '#include "stb_vorbis.h"' >"$root/work/stb/stb.c"
  emcc -O2 -I"$prefix/include/stb" -c "$root/work/stb/stb.c" -o "$root/work/stb/stb.o"
  emar rcs "$prefix/lib/libstb.a" "$root/work/stb/stb.o"
  rm -rf "$root/work/stb"
}
build_json() {
  mkdir -p "$prefix/include"
  rm -rf "$prefix/include/nlohmann" && cp -r /usr/include/nlohmann "$prefix/include/"
}

package_version() { dpkg-query -W -f='${Version}' "$1"; }

# The stamp of a library at a version, also naming its recipe (a changed builder rebuilds it).
stamp_of() {
  echo "$root/stamps/$1-$2-$(declare -f "$3" | md5sum | cut -c1-8)"
}

# label, version, builder and the unpacked sources; lowest first (SDL2, freetype, SDL2_ttf).
step() {
  local label=$1 version=$2 builder=$3 dir=${4:-}
  local stamp
  stamp=$(stamp_of "$label" "$version" "$builder")
  if [ -e "$stamp" ]; then
    echo "web: $label $version (cached)"
    return
  fi
  local start=$SECONDS
  if ! $builder "$dir" >>"$logs/$label.log" 2>&1; then
    echo "web: building $label $version failed; the end of $logs/$label.log:" >&2
    tail -n 25 "$logs/$label.log" >&2
    exit 1
  fi
  rm -f "$root/stamps/$label-"*
  touch "$stamp"
  echo "web: $label $version built in $((SECONDS - start)) s"
}

source_step() {
  local label=$1 package=$2 builder=$3 version
  version=$(source_version "$package")
  if [ -z "$version" ]; then
    echo "web: no source package $package (run: bash scripts/setup.sh --web)" >&2
    exit 1
  fi
  if [ -e "$(stamp_of "$label" "$version" "$builder")" ]; then
    step "$label" "$version" "$builder"
    return
  fi
  local dir
  if ! dir=$(unpack "$package" "$version"); then
    echo "web: cannot fetch the sources of $package $version; the end of $logs/$package.log:" >&2
    tail -n 15 "$logs/$package.log" >&2
    exit 1
  fi
  step "$label" "$version" "$builder" "$dir"
}

source_step SDL2 libsdl2 build_sdl2
source_step freetype freetype build_freetype
source_step SDL2_ttf libsdl2-ttf build_ttf
source_step SDL2_mixer libsdl2-mixer build_mixer
source_step Box2D box2d build_box2d
source_step fmt fmtlib build_fmt
step GoogleTest "$(package_version googletest)" build_gtest
step stb "$(package_version libstb-dev)" build_stb
step nlohmann-json "$(package_version nlohmann-json3-dev)" build_json
