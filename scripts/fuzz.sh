#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, address and undefined-behaviour sanitizers (build/fuzz) and
# runs each for a while on a working copy of its seed corpus.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     default: 60 s each, every target
#   FUZZ_JOBS=4 scripts/fuzz.sh 3600 scene    longer runs locally, several workers per target
#
# Targets: prefs adconfig scene script adsim. A crash stops with status 1 and names the input, kept
# under build/fuzz/artifacts/<target>/; copy it to tests/fuzz/crashes/<target>/ with its fix, and the
# replay test keeps it fixed. New inputs found stay in build/fuzz/corpus/<target>/ for the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(prefs adconfig scene script adsim)
jobs=${FUZZ_JOBS:-1}
build=build/fuzz

# clang and its libFuzzer runtime, only for this script (the main build uses g++).
for p in clang libfuzzer-14-dev; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang libfuzzer-14-dev >/dev/null
    break
  fi
done

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHH_FUZZ=ON -DHH_BUILD_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined" \
  >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
status=0
root=$PWD
for t in "${targets[@]}"; do
  run=$root/$build/run/$t corpus=$root/$build/corpus/$t artifacts=$root/$build/artifacts/$t
  rm -rf "$run"
  mkdir -p "$run" "$corpus" "$artifacts"
  echo "== $t: ${seconds} s, $jobs worker(s)"
  # Workers write fuzz-<n>.log into the current folder; a single run writes to run.log.
  if (cd "$run" && "$root/$build/tests/fuzz/fuzz_$t" "$corpus" "$root/tests/fuzz/corpus/$t" \
        -dict="$root/tests/fuzz/json.dict" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
        -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$artifacts/" \
        $( [ "$jobs" -gt 1 ] && echo "-jobs=$jobs -workers=$jobs" ) >run.log 2>&1); then
    executed=$(cat "$run"/*.log | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{s += $1} END {print s}')
    echo "   ${executed:-?} executions, corpus now $(ls "$corpus" | wc -l) inputs, no crash"
  else
    status=1
    echo "!! $t crashed; input kept in $artifacts/:"
    ls -1 "$artifacts"
    grep -hE "ERROR|runtime error|invariant broken" "$run"/*.log | head -n 5 || true
  fi
done
exit $status
