#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, address and undefined-behaviour sanitizers (build/fuzz) and
# runs them all at once, each for a while on a working copy of its seed corpus.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     default: 60 s each, every target (the CI form)
#   FUZZ_JOBS=4 scripts/fuzz.sh 3600 scene    longer runs locally, several workers per target
#   FUZZ_BUILD=build/fuzz-cold scripts/fuzz.sh   another build folder (default build/fuzz)
#
# Targets: prefs adconfig scene script adsim navcache. Only the fuzz executables and what they link are built.
# Status 1 when any target crashes, leaks, runs out of memory, spends more than 10 s on one input or
# does not stop on time; the input that did it is printed with the command that replays it. Copy it
# to tests/fuzz/crashes/<target>/ with its fix, and the replay test keeps it fixed.
# The seeds in tests/fuzz/corpus/ are never written: each run copies them into
# <build>/corpus/<target>/, where the inputs found are kept for the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(prefs adconfig scene script adsim navcache)
jobs=${FUZZ_JOBS:-1}
build=${FUZZ_BUILD:-build/fuzz}
root=$PWD
for t in "${targets[@]}"; do
  [ -d "tests/fuzz/corpus/$t" ] || { echo "fuzz.sh: no target '$t' (no tests/fuzz/corpus/$t)" >&2; exit 2; }
done
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz.sh: SECONDS must be a positive whole number, not '$seconds'" >&2; exit 2; }

# clang with its sanitizer and libFuzzer runtimes comes with the project's packages.
bash scripts/install-deps.sh

started=$SECONDS
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHH_FUZZ=ON -DHH_BUILD_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined" \
  >/dev/null
if ! cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}" >"$build/build.log" 2>&1; then
  grep -E -A 12 "FAILED|error:" "$build/build.log" | head -n 60 >&2
  echo "!! the fuzz targets did not build; whole log in $build/build.log" >&2
  exit 1
fi
echo "== built in $((SECONDS - started)) s; fuzzing ${targets[*]} for ${seconds} s each, $jobs worker(s) each"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
symbolizer=$(command -v llvm-symbolizer || command -v llvm-symbolizer-14 || true)
[ -n "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=$symbolizer

# One target's run in its own folder: workers write fuzz-<n>.log there, a single run writes run.log.
# The outer time limit catches a fuzzer that never stops (libFuzzer's own limits are per input).
fuzz_one() {
  local t=$1 run=$root/$build/run/$1 corpus=$root/$build/corpus/$1 artifacts=$root/$build/artifacts/$1
  rm -rf "$run" "$artifacts"
  mkdir -p "$run" "$corpus" "$artifacts"
  local seed
  for seed in "$root/tests/fuzz/corpus/$t/"*; do
    [ -e "$corpus/${seed##*/}" ] || cp "$seed" "$corpus/"
  done
  local parallel=() dict=(-dict="$root/tests/fuzz/json.dict")
  [ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
  [ "$t" = navcache ] && dict=()  # binary input: JSON words do not help
  cd "$run"
  timeout -k 10 $((seconds + 120)) "$root/$build/tests/fuzz/fuzz_$t" "$corpus" \
    "${dict[@]}" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" "${parallel[@]}" >run.log 2>&1
}

pids=()
for t in "${targets[@]}"; do
  fuzz_one "$t" &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]} code=0
  wait "${pids[$i]}" || code=$?
  run=$build/run/$t artifacts=$build/artifacts/$t
  if [ "$code" -eq 0 ]; then
    executed=$(cat "$run"/*.log | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{s += $1} END {print s}')
    coverage=$(grep -ho "DONE *cov: [0-9]*" "$run"/*.log | grep -o "[0-9]*$" | sort -n | tail -n 1)
    echo "   $t: ${executed:-?} executions, ${coverage:-?} edges, corpus $(ls "$build/corpus/$t" | wc -l) inputs, no failure"
    continue
  fi
  status=1
  if [ "$code" -eq 124 ] || [ "$code" -eq 137 ]; then
    echo "!! $t did not stop within $((seconds + 120)) s; log $run/run.log"
  else
    echo "!! $t failed (status $code); log $run/run.log"
  fi
  grep -hE "ERROR: |runtime error|invariant broken|ALARM|out-of-memory|SUMMARY" "$run"/*.log | sort -u | head -n 8 || true
  for input in "$artifacts"/*; do
    [ -e "$input" ] || continue
    echo "   input: $root/$input"
    echo "   replay: $build/tests/fuzz/fuzz_$t $root/$input"
  done
done
echo "== fuzzing done in $((SECONDS - started)) s with build, status $status"
exit $status
