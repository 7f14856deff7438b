# Shared set-up of ./test and ./play: the Debian packages the build needs.
# Sourced, not run.

STORK_PACKAGES=(
  cmake ninja-build g++ pkg-config        # the build
  libsdl2-dev                             # window, input, renderers, render targets, audio device
  libsdl2-image-dev                       # PNG and JPEG loading, PNG saving
  libsdl2-mixer-dev                       # WAV and MP3 effects and music
  libsdl2-ttf-dev fonts-dejavu-core       # labels in the generated pictures
  libpugixml-dev                          # XML property lists, the key-value file
  zlib1g-dev                              # embedded particle textures
  nlohmann-json3-dev                      # state dumps
  libcli11-dev                            # command lines
  libmp3lame-dev                          # generated MP3 files
  libespeak-ng-dev                        # the words the generated voices say
  libgtest-dev libgmock-dev               # tests
  libbenchmark-dev                        # benchmarks
  libsfml-dev                             # benchmarks only: SFML 2.5's vertex array, the sprite frame's yardstick
  clang libclang-rt-14-dev                # the property-list fuzzer (libFuzzer)
  clang-format                            # the one code style, checked by ./test (CTest format)
  xvfb xauth                              # the window test on a virtual display (xvfb-run needs xauth)
  openjdk-17-jdk-headless                 # jni.h for libstorkbay.so; javac and a JVM for its host test
  libegl-dev libgles-dev                  # the GLES 2 renderer a host's GL context is drawn with
  libegl-mesa0 libgl1-mesa-dri            # Mesa's surfaceless EGL and llvmpipe: GLES 2 tests with no display
)

# The web build only (./play --web, ./test --long): the compiler, and the
# tools that fetch and unpack Debian's source packages of the libraries it
# builds for the web (tools/web-toolchain.sh).
STORK_WEB_PACKAGES=(
  emscripten                              # C++ to WebAssembly, with its system libraries prebuilt
  dpkg-dev                                # dpkg-source, which apt-get source unpacks with
)
# The browser test of the web build (./test --long): a real browser, headless.
STORK_BROWSER_PACKAGES=(
  chromium                                # driven over its DevTools protocol by playwright-core (npm)
)

# The environment emcc runs in, the same the web preset gives CMake.
STORK_WEB_DEPS=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/web-deps
stork_web_env() {
  export EM_CACHE=$STORK_WEB_DEPS/em-cache  # a writable copy: Debian's own cache is frozen
  export EM_FROZEN_CACHE=                   # empty: emcc may add a missing library variant to the copy
  export NODE_PATH=/usr/share/nodejs        # Debian's acorn for emcc's optimiser, whatever Node.js runs it
  # Debian's Python starts emcc at half the cost of a version manager's shim.
  if [ -x /usr/bin/python3 ]; then export EMSDK_PYTHON=/usr/bin/python3; fi
}

# With no arguments, STORK_PACKAGES.
stork_missing_packages() {
  local missing=() wanted=("$@")
  [ $# -gt 0 ] || wanted=("${STORK_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

stork_install_packages() {
  local missing
  missing=$(stork_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
  else
    echo "Missing Debian packages. Run:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
}
