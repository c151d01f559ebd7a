#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program from the folder that holds
# its introduction text.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build/install-packages.sh tools/build/debian-packages.txt
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)"
exec build/umbrograf "$@"
