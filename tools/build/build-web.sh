#!/usr/bin/env bash
# Installs what is missing and builds the browser program: build-web/umbrograf.html, one
# self-contained file (the WebAssembly inside it) that opens from disk in any current
# browser, without installation and offline.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/build/install-packages.sh tools/build/debian-packages.txt tools/build/debian-packages-web.txt
bash tools/build/install-node.sh
# The worksheet's PDF library, built from Debian's source of it.
bash tools/build/fetch-libharu-source.sh build-web/libharu
# Debian's emcc wants Debian's own python and node modules (its optimiser needs acorn).
export EMSDK_PYTHON=/usr/bin/python3 NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-web -j "$(nproc)" --target umbrograf
echo "build-web/umbrograf.html: $(stat -c %s build-web/umbrograf.html) bytes"
