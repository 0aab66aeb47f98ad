#!/usr/bin/env bash
# Sets up a Debian machine, builds, and then runs the program or the tests.
#   tools/setup.sh run    install what is missing, build the program, start it
#   tools/setup.sh test   install what is missing, build everything, run every test
set -euo pipefail
cd "$(dirname "$0")/.."
action="${1:-test}"

# qt6-svg-dev renders the pictures at build time; fonts-liberation2 gives the
# diagrams a face whose metrics fit the label offsets ("Liberation Sans").
# clang builds the sanitizer half (and the fuzz targets); libclang-rt-dev
# holds its sanitizer and fuzzer runtimes, only recommended by clang.
packages=(g++ clang libclang-rt-dev cmake ninja-build ccache pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev
          fonts-liberation2 libgl-dev libcrypto++-dev libgtest-dev libgmock-dev libbenchmark-dev openssl libxlsxwriter-dev zlib1g-dev
          libfontconfig-dev)
[ "$action" = run ] && packages+=(qt6-qpa-plugins)
# The test command checks the include layers with a script.
[ "$action" = test ] && packages+=(python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=build
jobs=$(nproc)
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
t0=$(date +%s)
# The benchmarks build here too, and the tests run each once in a short
# mode (bench/CMakeLists.txt): a benchmark that stops building or passing
# its own checks fails the command.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARINE_TESTS=ON -DTESSARINE_BENCH=ON \
      -DTESSARINE_WARNINGS_AS_ERRORS=ON >/dev/null
# The run command builds the program and what it reads beside it (the
# catalogue, tables and side files are the program's dependencies), not the
# tests and benchmarks; the test command builds everything.
targets=()
[ "$action" = run ] && targets=(tessarine)
ninja -C "$build" -j "$jobs" "${targets[@]}"
t1=$(date +%s)
echo "build took $((t1 - t0)) s"

case "$action" in
  run)
    exec "$build/bin/tessarine" "${@:2}"
    ;;
  test)
    status=0
    (cd "$build" && ctest --output-on-failure -j "$jobs") || status=$?
    t2=$(date +%s)
    echo "tests took $((t2 - t1)) s"

    # The same tests again, built with clang, AddressSanitizer and
    # UndefinedBehaviorSanitizer (every finding fails its test): only the
    # test programs, the libraries at -O1 and the test code at -O0, with line
    # tables, to keep the build lean. The second compiler keeps every commit
    # building with both, and the fuzz targets' compiler (clang) working.
    san=build-asan
    # A folder configured for another compiler is configured anew.
    if [ -f "$san/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$san/CMakeCache.txt"; then
      rm -rf "$san/CMakeCache.txt" "$san/CMakeFiles"
    fi
    cmake -S . -B "$san" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
          -DTESSARINE_TESTS=ON -DTESSARINE_SANITIZE=ON -DTESSARINE_WARNINGS_AS_ERRORS=ON >/dev/null
    ninja -C "$san" -j "$jobs" tess_tests
    t3=$(date +%s)
    echo "sanitizer build took $((t3 - t2)) s"
    # The sanitizer options are the tests' own (CMakeLists.txt).
    (cd "$san" && ctest --output-on-failure -j "$jobs") || status=$?
    t4=$(date +%s)
    echo "sanitizer tests took $((t4 - t3)) s"
    exit $status
    ;;
  *)
    echo "usage: tools/setup.sh run|test" >&2
    exit 2
    ;;
esac
