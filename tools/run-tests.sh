#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once optimised, once with
# AddressSanitizer and UndefinedBehaviorSanitizer; builds the Debian package and checks it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh tools/debian-packages.txt

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The Debian package, built apart and checked against the programs just tested.
bash tools/build-package.sh
bash tools/test-package.sh build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DUMBRO_SANITIZE=ON -DUMBRO_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE xvfb

# libFuzzer runs of the console's number conversions, a bounded number of inputs each.
bash tests/console/fuzz/run-fuzz.sh build-fuzz 200000
