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
  clang libclang-rt-14-dev                # the property-list fuzzer (libFuzzer)
  clang-format                            # the one code style, checked by ./test (CTest format)
  xvfb xauth                              # the window test on a virtual display (xvfb-run needs xauth)
  openjdk-17-jdk-headless                 # jni.h for libstorkbay.so; javac and a JVM for its host test
  libegl-dev libgles-dev                  # the GLES 2 renderer a host's GL context is drawn with
  libegl-mesa0 libgl1-mesa-dri            # Mesa's surfaceless EGL and llvmpipe: GLES 2 tests with no display
)

stork_missing_packages() {
  local missing=()
  for p in "${STORK_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

stork_install_packages() {
  local missing
  missing=$(stork_missing_packages)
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
