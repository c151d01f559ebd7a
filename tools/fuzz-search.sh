#!/usr/bin/env bash
# The open-ended fuzz search, run by a developer before stopping (not by CI): every target
# for SECONDS (default 300) from a new random seed, in build-fuzz-search/. A find stops it
# with the crashing input in build-fuzz-search/artifacts: mend the code, then commit the
# input to the target's seeds/TARGET/ beside its fuzzer (tests/<folder>/fuzz) as a regression
# case, which CI replays.
# With --keep, the inputs that reached new coverage are merged into the committed seeds.
#   tools/fuzz-search.sh [SECONDS] [--keep]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
bash tests/console/fuzz/run-fuzz.sh build-fuzz-search --search "$seconds" "$@"
