#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded number of inputs:
# the number conversions on their own, then both programs' whole command lines (built by
# CMake in FOLDER/cmake, every library instrumented).   run-fuzz.sh BUILD_FOLDER [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../../../src" && pwd)
root=$(cd "$src/.." && pwd)
out=$1
runs=${2:-100000}
mkdir -p "$out"
out=$(cd "$out" && pwd)

# Runs one fuzzer: run_fuzzer NAME BINARY MAX_LEN
run_fuzzer() {
  mkdir -p "$out/corpus_$1"
  "$2" -runs="$runs" -max_len="$3" -seed=1 -artifact_prefix="$out/" "$out/corpus_$1" >/dev/null 2>"$out/fuzz_$1.log" ||
    { tail -n 40 "$out/fuzz_$1.log"; exit 1; }
  echo "fuzz_$1: $(grep -o 'Done [0-9]* runs' "$out/fuzz_$1.log")"
}

flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$src")
for target in parse_int parse_real format_real; do
  clang++ "${flags[@]}" "$here/fuzz_$target.cpp" "$src/console/number_text.cpp" -o "$out/fuzz_$target"
  run_fuzzer "$target" "$out/fuzz_$target" 64
done

QT_QPA_PLATFORM=offscreen cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DUMBRO_FUZZ=ON -DUMBRO_SANITIZE=ON -DUMBRO_BENCH=OFF >/dev/null
cmake --build "$out/cmake" -j "${FUZZ_JOBS:-$(nproc)}" --target fuzz_ephem_arguments fuzz_command_line
# A seed of each: a whole valid command line, so that the fuzzer starts from what is taken.
mkdir -p "$out/corpus_ephem_arguments" "$out/corpus_command_line"
printf -- '--date\0002015-02-23\000--ut\0008.30\000--lat\00048.2\000--lon\00016.4\000--count\0003\000--refraction\0001010,10' \
  >"$out/corpus_ephem_arguments/seed"
printf -- '--city\000Essen\000--zone\0001\000--interval\00030\000--month\0006\000--day\00021\000--worksheet\000a.pdf' \
  >"$out/corpus_command_line/seed"
ASAN_OPTIONS=detect_leaks=0 run_fuzzer ephem_arguments "$out/cmake/fuzz_ephem_arguments" 512
ASAN_OPTIONS=detect_leaks=0 run_fuzzer command_line "$out/cmake/fuzz_command_line" 512
