#!/usr/bin/env bash
# The toolchain of the web build, from Debian alone: Debian's emscripten with
# a writable copy of its (frozen) system cache, and the libraries the game
# links, built for the web from Debian's own source packages (emscripten's
# ports would be downloaded, which this build never does). Everything lands
# in build/web-deps and is built once; a second run only checks.
# (stork_web_env in tools/setup.sh is the environment emcc runs in.)
#   tools/web-toolchain.sh      installs what is missing (as root), then builds what is missing
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/setup.sh"
stork_install_packages "${STORK_WEB_PACKAGES[@]}"
stork_web_env
deps=$STORK_WEB_DEPS

say() { echo "web toolchain: $*"; }
# Runs a stage quietly and reports its time; on failure shows its log.
timed() {
  local what=$1 log=$2 start=$SECONDS
  shift 2
  if ! "$@" >"$log" 2>&1; then
    tail -40 "$log"
    say "$what failed (log: $log)"
    exit 1
  fi
  say "$what: $((SECONDS - start)) s"
}

# The source entry of the archive the machine already installs from, in a file of its own.
sources_list=/etc/apt/sources.list.d/storkbay-src.sources
ensure_source_entry() {
  if [ -f "$sources_list" ]; then return 0; fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "The web build needs Debian's source packages. As root, write $sources_list:"
    echo "  Types: deb-src / URIs: http://deb.debian.org/debian / Suites: $(. /etc/os-release && echo "$VERSION_CODENAME")"
    echo "  Components: main / Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
    echo "then run apt-get update."
    exit 1
  fi
  local uri codename
  uri=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  cat >"$sources_list" <<EOF
# Debian's source packages, for the web build of the game's libraries (tools/web-toolchain.sh).
Types: deb-src
URIs: ${uri:-http://deb.debian.org/debian}
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  timed "apt-get update (source entry added)" "$deps/apt-update.log" apt-get update
}

# The cache emcc reads its system headers and libraries from, writable.
ensure_cache() {
  [ -f "$EM_CACHE/.copied" ] && return 0
  rm -rf "$EM_CACHE"
  timed "copy of emscripten's system cache" "$deps/em-cache.log" cp -a /usr/share/emscripten/cache "$EM_CACHE"
  touch "$EM_CACHE/.copied"
}

# Unpacks a Debian source package into src/ (once) and prints its folder.
unpack() {
  local package=$1 version folder
  version=$(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -V | tail -1)
  [ -n "$version" ] || { say "no source package $package (is $sources_list read by apt?)"; exit 1; }
  folder=$(ls -d "$deps/src/${package}-"*/ 2>/dev/null | head -1 || true)
  if [ -z "$folder" ]; then
    (cd "$deps/src" && timed "source of $package $version" "$deps/src/$package.log" apt-get source -q "$package") >&2
    folder=$(ls -d "$deps/src/${package}-"*/ | head -1)
  fi
  echo "${folder%/}"
}

prefix=$deps/prefix
# Builds one library with emcmake into the prefix, unless its stamp is there.
cmake_library() {
  local name=$1 package=$2 source
  shift 2
  [ -f "$prefix/.built-$name" ] && return 0
  source=$(unpack "$package")
  timed "$name configured" "$deps/$name-configure.log" \
    emcmake cmake -S "$source" -B "$deps/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DBUILD_SHARED_LIBS=OFF "$@"
  timed "$name built" "$deps/$name-build.log" cmake --build "$deps/build-$name" -j "$(nproc)"
  timed "$name installed" "$deps/$name-install.log" cmake --install "$deps/build-$name"
  touch "$prefix/.built-$name"
}

# zlib's CMake file wants the Windows resources Debian leaves out; its own configure script does not.
zlib_library() {
  [ -f "$prefix/.built-zlib" ] && return 0
  local source
  source=$(unpack zlib)
  rm -rf "$deps/build-zlib" && cp -a "$source" "$deps/build-zlib"
  (cd "$deps/build-zlib" &&
    timed "zlib configured" "$deps/zlib-configure.log" emconfigure ./configure --static --prefix="$prefix" &&
    timed "zlib built and installed" "$deps/zlib-build.log" emmake make -j "$(nproc)" install)
  touch "$prefix/.built-zlib"
}

start=$SECONDS
mkdir -p "$deps/src" "$prefix"
ensure_source_entry
ensure_cache
zlib_library
cmake_library pugixml pugixml -DPUGIXML_BUILD_TESTS=OFF
# Its 160 configure checks compile without linking: a link runs emcc's whole
# JavaScript back end, and the checks come out the same either way. Only the
# library checks would not (a check for libiconv passes unlinked), so SDL
# converts text with its own iconv rather than the system's.
cmake_library SDL2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY -DSDL_SYSTEM_ICONV=OFF
# PNG and JPEG through stb_image, which SDL_image carries; nothing else is read.
cmake_library SDL2_image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG_SAVE=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF
# WAV through SDL's own reader, MP3 through dr_mp3, which SDL_mixer carries.
cmake_library SDL2_mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF
say "ready in $((SECONDS - start)) s ($prefix)"
