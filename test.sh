#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in an
# optimised build, once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
install_missing_packages
jobs=$(nproc)

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"

cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DZERUKA_SANITIZE=ON
cmake --build build/asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build/asan --output-on-failure -j "$jobs"

# Both builds must play a replay alike.
tests/same_trace.sh tests/replays/second_stage.txt 2400 \
  build/test/run/zeruka-replay build/asan/run/zeruka-replay

# The fuzz targets of the data readers, a few seconds each, where clang (and
# with it libFuzzer) is at hand.
if command -v clang++ > /dev/null; then
  cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZERUKA_FUZZ=ON
  cmake --build build/fuzz -j "$jobs" --target zeruka_fuzz
  fuzz/run.sh build/fuzz 4
fi
