#!/usr/bin/env bash
# The tests under the sanitizers, with the asan and tsan presets (build/asan, build/tsan):
#   asan: address + undefined behaviour, every unit, end-to-end and reliability test;
#   tsan: threads, the tests that run the ad SDKs' threads (sdk, e2e, reliability's network cases).
#
#   scripts/sanitizers.sh [asan|tsan|all] [extra ctest arguments for asan]     default: all
#   JOBS=6 scripts/sanitizers.sh asan     build and test jobs (default: every core)
# The game started by the end-to-end tests is the sanitized build too, so a report in it fails the
# test that started it. Exit status 1 when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
which=${1:-all}
shift || true
jobs=${JOBS:-$(nproc)}
status=0

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=0:second_deadlock_stack=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp

# Mesa's GL driver comes in with the first context and is unloaded with the last; what it still holds
# then looks leaked, from frames of a module that is gone. Loaded at start-up the driver stays to the
# end. It comes before the sanitizer runtime in the library list, which is harmless here: neither
# replaces malloc, and programs without the sanitizers (ctest itself) only carry the unused driver.
gl_driver_kept() {
  local dir=/usr/lib/$(gcc -print-multiarch) lib kept=()
  for lib in "$dir/dri/swrast_dri.so" "$dir/libEGL_mesa.so.0" "$dir/libGLX_mesa.so.0"; do
    [ -f "$lib" ] && kept+=("$lib")
  done
  echo "${kept[*]}"
}

configure() {
  cmake --preset "$1" -DHH_BUILD_BENCH=OFF >/dev/null
}

# A test binary in parallel shards, with the environment its CTest entries set; 1 when any shard fails.
run_sharded() {
  local binary=$1 filter=${2:-*} shards=${SHARDS:-6} pids=() failed=0 log
  for ((i = 0; i < shards; i++)); do
    log=${binary}.shard$i.log
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i \
      "$binary" --gtest_filter="$filter" >"$log" 2>&1 &
    pids+=($!)
  done
  for ((i = 0; i < shards; i++)); do
    if ! wait "${pids[$i]}"; then
      failed=1
      echo "!! $(basename "$binary") shard $i failed:"
      grep -E "^\[  FAILED  \]|WARNING: ThreadSanitizer|ERROR: AddressSanitizer|runtime error" "${binary}.shard$i.log" | sort -u | head -n 20
    fi
  done
  return $failed
}

if [ "$which" = asan ] || [ "$which" = all ]; then
  echo "== asan: address and undefined behaviour, every test"
  configure asan
  # Keeps going past a target that does not build, so the rest is still tested; the failure counts.
  cmake --build --preset asan -j "$jobs" -- -k 0 || status=1
  # A second try for a test that fails only once: the end-to-end tests' wall-clock limits can trip
  # when every core runs a sanitized game at once. A sanitizer report fails both tries. The whole
  # game played by the bot (20 s in a normal build) needs more than 15 minutes here on a busy machine.
  LD_PRELOAD=$(gl_driver_kept) ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0 \
    ctest --preset asan -j "$jobs" --timeout 1800 --repeat until-pass:2 "$@" || status=1
fi

if [ "$which" = tsan ] || [ "$which" = all ]; then
  echo "== tsan: the tests that run the SDK threads"
  configure tsan
  cmake --build --preset tsan -j "$jobs" --target hushhouse test_sdk test_e2e test_reliability progress_saver -- -k 0 ||
    status=1
  run_sharded build/tsan/tests/sdk/test_sdk || status=1
  run_sharded build/tsan/tests/e2e/test_e2e || status=1
  run_sharded build/tsan/tests/reliability/test_reliability "*WorstNetwork*" || status=1
fi
exit $status
