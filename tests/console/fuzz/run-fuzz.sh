#!/usr/bin/env bash
# Builds the libFuzzer targets of the number conversions with clang and runs each for a
# bounded number of inputs.   run-fuzz.sh BUILD_FOLDER [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../../../src" && pwd)
out=$1
runs=${2:-100000}
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$src")
for target in parse_int parse_real format_real; do
  clang++ "${flags[@]}" "$here/fuzz_$target.cpp" "$src/console/number_text.cpp" -o "$out/fuzz_$target"
  mkdir -p "$out/corpus_$target"
  "$out/fuzz_$target" -runs="$runs" -max_len=64 -seed=1 "$out/corpus_$target" 2>"$out/fuzz_$target.log" ||
    { tail -n 40 "$out/fuzz_$target.log"; exit 1; }
  echo "fuzz_$target: $(grep -o 'Done [0-9]* runs' "$out/fuzz_$target.log")"
done
