#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each: the number conversions on their own
# (here), then both programs' whole command lines (tests/ephem/fuzz, tests/hosts/fuzz; built by
# CMake in BUILD_FOLDER/cmake, every library instrumented). Each target's seeds and dictionary
# lie beside it: FOLDER/seeds/TARGET, FOLDER/dictionaries/TARGET.dict. A crashing input is written to BUILD_FOLDER/artifacts and fails the run.
#
#   run-fuzz.sh BUILD_FOLDER [RUNS]
#       The gating run (CI): every committed seed (FOLDER/seeds/TARGET) replayed, then a short search
#       of RUNS inputs (a tenth for the command lines) from a fixed random seed, with the
#       process's addresses fixed where the kernel allows it: the same commit gives the same
#       inputs and the same answer every time.
#   run-fuzz.sh BUILD_FOLDER --search SECONDS [--keep]
#       The open-ended search a developer runs before stopping (tools/fuzz-search.sh): a new
#       random seed for every run, SECONDS of search per target; with --keep, the inputs that
#       found new coverage are merged into the committed seeds. A find is mended, then its
#       input committed to FOLDER/seeds/TARGET as a regression case.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../../../src" && pwd)
root=$(cd "$src/.." && pwd)
tests=$root/tests
out=$(realpath -m "$1")
shift
runs=100000 search=0 keep=0
while (($#)); do
  case $1 in
    --search) search=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    *) runs=$1; shift ;;
  esac
done
mkdir -p "$out"
rm -rf "$out/artifacts"
mkdir "$out/artifacts"

# Fixed addresses (no address-space randomisation) where the kernel lets this process ask for
# them: coverage that depends on an address, e.g. through a hash of a pointer, then repeats.
fixed=()
if setarch "$(uname -m)" -R true 2>/dev/null; then fixed=(setarch "$(uname -m)" -R); fi

# Runs one fuzzer: run_fuzzer NAME BINARY MAX_LEN RUNS FOLDER (the folder of its seeds and
# dictionary). New inputs go into a fresh corpus folder; the seeds are only read (but for
# --search --keep).
run_fuzzer() {
  local name=$1 binary=$2 max_len=$3 count=$4 folder=$5
  local corpus=$out/corpus_$name seeds=$folder/seeds/$name log=$out/fuzz_$name.log
  rm -rf "$corpus"
  mkdir "$corpus"
  local common=(-max_len="$max_len" -artifact_prefix="$out/artifacts/$name-")
  [[ -f $folder/dictionaries/$name.dict ]] && common+=(-dict="$folder/dictionaries/$name.dict")
  if ((search)); then
    "$binary" "${common[@]}" -seed=0 -max_total_time="$search" "$corpus" "$seeds" >/dev/null 2>"$log" ||
      { tail -n 40 "$log"; ls "$out/artifacts"; exit 1; }
    echo "fuzz_$name: $(grep -o 'Done [0-9]* runs' "$log") in ${search} s, $(grep -o 'Seed: [0-9]*' "$log" | head -1)"
    if ((keep)); then
      "$binary" -merge=1 -max_len="$max_len" "$seeds" "$corpus" >/dev/null 2>>"$log"
      echo "fuzz_$name: $(ls "$seeds" | wc -l) seeds after the merge"
    fi
    return
  fi
  # Every committed seed once, on its own: a regression case fails here by name.
  "${fixed[@]}" "$binary" "${common[@]}" -runs=0 "$seeds" >/dev/null 2>"$log" ||
    { tail -n 40 "$log"; ls "$out/artifacts"; exit 1; }
  # Repeatable: no values taken from the program's comparisons (some compare addresses; the
  # dictionary gives the options' words instead), no corpus reloading and no memory-watching
  # thread, both of which go by the clock; a single allocation above 2 GB still fails.
  "${fixed[@]}" "$binary" "${common[@]}" -runs="$count" -seed=1 -use_cmp=0 -reload=0 -rss_limit_mb=0 \
      -malloc_limit_mb=2048 "$corpus" "$seeds" >/dev/null 2>>"$log" ||
    { tail -n 40 "$log"; ls "$out/artifacts"; exit 1; }
  echo "fuzz_$name: $(ls "$seeds" | wc -l) seeds replayed, $(grep -o 'Done [0-9]* runs' "$log" | tail -1) from seed 1:" \
    "$(grep -o 'DONE .*' "$log" | tail -1 | grep -o 'cov: [0-9]* ft: [0-9]* corp: [0-9/b]*')"
}

flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$src")
for target in parse_int parse_real format_real; do
  clang++ "${flags[@]}" "$here/fuzz_$target.cpp" "$src/console/number_text.cpp" -o "$out/fuzz_$target"
  run_fuzzer "$target" "$out/fuzz_$target" 64 "$runs" "$here"
done

QT_QPA_PLATFORM=offscreen cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DUMBRO_FUZZ=ON -DUMBRO_SANITIZE=ON -DUMBRO_BENCH=OFF >/dev/null
cmake --build "$out/cmake" -j "${FUZZ_JOBS:-$(nproc)}" --target fuzz_ephem_arguments fuzz_command_line
# A whole command line costs some milliseconds an input (the option parser is built anew for
# each), a number conversion microseconds: a tenth of the inputs keeps each run to a minute or two.
run_fuzzer ephem_arguments "$out/cmake/fuzz_ephem_arguments" 512 $((runs / 10)) "$tests/ephem/fuzz"
run_fuzzer command_line "$out/cmake/fuzz_command_line" 512 $((runs / 10)) "$tests/hosts/fuzz"
