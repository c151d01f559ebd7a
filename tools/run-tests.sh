#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once optimised, once with
# AddressSanitizer and UndefinedBehaviorSanitizer; builds the Debian package and checks it;
# runs the library's tests once more in WebAssembly under node, and the browser program in
# chromium, firefox-esr and WebKit.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build/install-packages.sh tools/build/debian-packages.txt

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The Debian package, built apart and checked against the programs just tested.
bash tools/build/build-package.sh
bash tools/build/test-package.sh build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DUMBRO_SANITIZE=ON -DUMBRO_BENCH=OFF
cmake --build build-asan -j "$jobs"
# Leaks fail the run as well (Qt, X and the font libraries leave none to suppress), and
# the X-window tests run the sanitized programs too.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The library's tests built for WebAssembly, where long double is IEEE binary128 in
# software, and run under node: the portable extended-precision paths against the same
# references.
bash tools/build/install-node.sh
bash tools/build/install-packages.sh tools/build/debian-packages-web.txt
export EMSDK_PYTHON=/usr/bin/python3 NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-wasm-tests -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-wasm-tests -j "$jobs" --target umbro_wasm_tests
ctest --test-dir build-wasm-tests --output-on-failure -j "$jobs"

# The browser program, driven in chromium, firefox-esr and WebKit and compared with the
# desktop's pictures.
bash tools/build/build-web.sh
bash tests/hosts/web/run-browser-test.sh
bash tests/hosts/web/run-language-test.sh

# libFuzzer runs of the console's number conversions, a bounded number of inputs each.
bash tests/console/fuzz/run-fuzz.sh build-fuzz 200000
