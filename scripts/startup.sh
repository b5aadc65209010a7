#!/usr/bin/env bash
# Start to the first drawn frame, as one JSON object on standard output:
#   scripts/startup.sh [BUILD_DIR] [RUNS]     (default build/release, 9 runs)
# first_ms: medians of runs each with an empty cache folder (the driver's shader cache and the
# navigation and light bakes made anew); later_ms: the same with the cache the first run filled.
# Offscreen, no sound device; milliseconds from just before exec to the end of the first frame.
# Needs jq. The machine's load average goes with the figures, which move with it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-9}
game="$(pwd)/$build/app/hushhouse/hushhouse"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen

median() { sort -g | awk '{v[NR]=$1} END {if (NR) print v[int((NR+1)/2)]; else print "null"}'; }
once() {  # one start with a fresh data folder; prints its milliseconds
  rm -rf "$work/data" && mkdir -p "$work/data"
  local start
  start=$(date +%s%N)
  XDG_CACHE_HOME=$work/cache "$game" --headless --render offscreen --seconds 0.2 --data-dir "$work/data" \
    --figures "$work/f.json" 2>/dev/null
  jq --argjson start "$start" '.first_frame_epoch_ms - $start / 1e6' "$work/f.json"
}
first=$(for _ in $(seq "$runs"); do rm -rf "$work/cache"; once; done | median)
later=$(for _ in $(seq "$runs"); do once; done | median)
jq -n --argjson first "$first" --argjson later "$later" --arg load "$(cut -d' ' -f1 /proc/loadavg)" \
  '{first_ms: ($first * 10 | round / 10), later_ms: ($later * 10 | round / 10), load: ($load | tonumber)}'
