#!/usr/bin/env bash
# Builds the libFuzzer targets of the number conversions with clang and runs each for a
# bounded number of inputs, starting from the committed seeds (seeds/TARGET) in a corpus
# folder made fresh for every run, so each run starts from the same inputs. A crashing
# input is written to BUILD_FOLDER/artifacts and fails the run.
#   run-fuzz.sh BUILD_FOLDER [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../../../src" && pwd)
out=$(realpath -m "$1")
runs=${2:-100000}
mkdir -p "$out"
rm -rf "$out/artifacts"
mkdir "$out/artifacts"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$src")
for target in parse_int parse_real format_real; do
  clang++ "${flags[@]}" "$here/fuzz_$target.cpp" "$src/console/number_text.cpp" -o "$out/fuzz_$target"
  corpus=$out/corpus_$target
  rm -rf "$corpus"
  mkdir "$corpus"
  # New inputs go into the first folder; the seeds are only read.
  "$out/fuzz_$target" -runs="$runs" -max_len=64 -seed=1 -artifact_prefix="$out/artifacts/$target-" \
      "$corpus" "$here/seeds/$target" 2>"$out/fuzz_$target.log" ||
    { tail -n 40 "$out/fuzz_$target.log"; ls "$out/artifacts"; exit 1; }
  echo "fuzz_$target: $(grep -o 'Done [0-9]* runs' "$out/fuzz_$target.log"), $(ls "$here/seeds/$target" | wc -l) seeds"
done
