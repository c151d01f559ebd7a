#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded number of inputs: the
# number conversions on their own, then both programs' whole command lines (built by CMake
# in BUILD_FOLDER/cmake, every library instrumented). Each starts from the committed seeds
# (seeds/TARGET) in a corpus folder made fresh for every run, so each run starts from the
# same inputs; a crashing input is written to BUILD_FOLDER/artifacts and fails the run.
#   run-fuzz.sh BUILD_FOLDER [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../../../src" && pwd)
root=$(cd "$src/.." && pwd)
out=$(realpath -m "$1")
runs=${2:-100000}
mkdir -p "$out"
rm -rf "$out/artifacts"
mkdir "$out/artifacts"

# Runs one fuzzer: run_fuzzer NAME BINARY MAX_LEN [RUNS]. New inputs go into the fresh corpus
# folder; the seeds are only read.
run_fuzzer() {
  local corpus=$out/corpus_$1
  rm -rf "$corpus"
  mkdir "$corpus"
  "$2" -runs="${4:-$runs}" -max_len="$3" -seed=1 -artifact_prefix="$out/artifacts/$1-" \
      "$corpus" "$here/seeds/$1" >/dev/null 2>"$out/fuzz_$1.log" ||
    { tail -n 40 "$out/fuzz_$1.log"; ls "$out/artifacts"; exit 1; }
  echo "fuzz_$1: $(grep -o 'Done [0-9]* runs' "$out/fuzz_$1.log"), $(ls "$here/seeds/$1" | wc -l) seeds"
}

flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$src")
for target in parse_int parse_real format_real; do
  clang++ "${flags[@]}" "$here/fuzz_$target.cpp" "$src/console/number_text.cpp" -o "$out/fuzz_$target"
  run_fuzzer "$target" "$out/fuzz_$target" 64
done

QT_QPA_PLATFORM=offscreen cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DUMBRO_FUZZ=ON -DUMBRO_SANITIZE=ON -DUMBRO_BENCH=OFF >/dev/null
cmake --build "$out/cmake" -j "${FUZZ_JOBS:-$(nproc)}" --target fuzz_ephem_arguments fuzz_command_line
# A whole command line costs some milliseconds an input (the option parser is built anew for
# each), a number conversion microseconds: a tenth of the inputs keeps each run to a minute or two.
run_fuzzer ephem_arguments "$out/cmake/fuzz_ephem_arguments" 512 $((runs / 10))
run_fuzzer command_line "$out/cmake/fuzz_command_line" 512 $((runs / 10))
