#!/usr/bin/env bash
# The game's whole-game performance figures, as one JSON object on standard output:
#   scripts/figures.sh [BUILD_DIR]      (default build/release, the release preset)
# It builds the hushhouse target there, then runs the game several times with --figures:
#   start-up      process start to the end of the first frame of the first screen, drawn offscreen and
#                 headless (median of 5 runs each)
#   levels        each level played headless by the automated player from level selection: the
#                 "GamePlay" load time, median and 99th percentile of a frame's CPU time, peak memory
#   rendered      each level drawn offscreen at 1280x720 for 20 s of play: median frame time, the
#                 most draw calls of one frame (the busiest view), peak memory
#   download      the stripped executable with its runtime libraries, and the assets it reads
# Progress goes to standard error. Needs jq.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build/release}
levels=${HH_FIGURE_LEVELS:-8}

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target hushhouse -j "$(nproc)" >&2
game="$root/$build/app/hushhouse/hushhouse"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen

now_ms() { echo $(( $(date +%s%N) / 1000 )) | sed -E 's/([0-9]{3})$/.\1/'; }
median() { sort -g | awk '{v[NR]=$1} END {if (NR) print v[int((NR+1)/2)]; else print "null"}'; }

# A data directory whose store has every level open, as after winning the first seven.
fresh_data() {
  rm -rf "$work/data" && mkdir -p "$work/data"
  if [[ ${1:-} == open ]]; then
    jq -n '{GameData: ({LevelCompleted: 7} | tojson)}' >"$work/data/prefs.json"
  fi
}

# From the first screen through the menus to level $1 (0-based), closing the test ad that Play
# shows, then the bot until it wins.
level_script() {
  jq -n --arg level "Level$(($1 + 1))" '[
    {until: {type: "scene", name: "MainMenu"}, timeout: 20},
    {wait: 1, tap: "PlayButton"},
    {until: {type: "scene", name: "LevelSelection"}, timeout: 10},
    {wait: 0.5, tap: "AdCloseButton"},
    {wait: 0.5, tap: $level},
    {until: {type: "scene", name: "GamePlay"}, timeout: 10},
    {bot: "win", timeout: 280},
    {wait: 1, quit: true}]' >"$work/script.json"
}

# ---- start-up ----
startup() {  # $@: extra options; prints milliseconds from exec to the first frame
  for _ in 1 2 3 4 5; do
    fresh_data
    local start
    start=$(now_ms)
    "$game" --headless "$@" --seconds 0.2 --data-dir "$work/data" --figures "$work/f.json" 2>/dev/null
    jq --argjson start "$start" '.first_frame_epoch_ms - $start' "$work/f.json"
  done | median
}
echo "start-up..." >&2
startup_drawn=$(startup --render offscreen)
startup_headless=$(startup)

# ---- levels headless, then drawn ----
play() {  # $1 level, $2 output file, $@ extra options
  local level=$1 out=$2
  shift 2
  fresh_data open
  level_script "$level"
  if ! "$game" --headless "$@" --data-dir "$work/data" --script "$work/script.json" --figures "$out" \
      2>"$work/stderr"; then
    echo "level $level: the run failed: $(tail -3 "$work/stderr")" >&2
  fi
}
headless='[]'
drawn='[]'
for ((level = 0; level < levels; ++level)); do
  echo "level $((level + 1)) headless..." >&2
  play "$level" "$work/h.json"
  headless=$(jq --argjson all "$headless" --argjson level "$level" '$all + [{
      level: $level,
      gameplay_load_ms: ([.scene_loads[] | select(.scene == "GamePlay") | .ms] | first),
      frames: .scenes.GamePlay.frames,
      cpu_us_median: .scenes.GamePlay.cpu_us_median,
      cpu_us_p99: .scenes.GamePlay.cpu_us_p99,
      peak_rss_mb: (.peak_rss_kb / 1024)}]' "$work/h.json" 2>/dev/null || echo "$headless")
  echo "level $((level + 1)) drawn..." >&2
  # --seconds counts from start-up; the menus take about 5 s before the level begins.
  play "$level" "$work/d.json" --render offscreen --size 1280x720 --seconds 25
  drawn=$(jq --argjson all "$drawn" --argjson level "$level" '$all + [{
      level: $level,
      frame_ms_median: (.scenes.GamePlay.wall_us_median / 1000),
      frame_ms_p99: (.scenes.GamePlay.wall_us_p99 / 1000),
      max_draw_calls: .scenes.GamePlay.max_draw_calls,
      peak_rss_mb: (.peak_rss_kb / 1024)}]' "$work/d.json" 2>/dev/null || echo "$drawn")
done
loads=$(jq '[.scene_loads[] | {(.scene): .ms}] | add' "$work/h.json" 2>/dev/null || echo null)

# ---- download size ----
echo "download size..." >&2
mkdir -p "$work/ship/lib"
cp "$game" "$work/ship/"
ldd "$game" | awk -v b="$root/$build" 'index($3, b) == 1 {print $3}' | xargs -r cp -t "$work/ship/lib"
strip --strip-unneeded "$work/ship/hushhouse" "$work/ship/lib/"*
program_bytes=$(du -cb "$work/ship" | tail -1 | cut -f1)
asset_bytes=$(du -cb "$build/assets/fonts" "$build/assets/sounds" "$build/assets/sprites" assets/scenes | tail -1 | cut -f1)

jq -n --argjson drawn_ms "$startup_drawn" --argjson headless_ms "$startup_headless" --argjson loads "$loads" \
  --argjson headless "$headless" --argjson rendered "$drawn" \
  --argjson program "$program_bytes" --argjson assets "$asset_bytes" '{
  startup_ms: {first_frame_drawn: $drawn_ms, first_frame_headless: $headless_ms, goal_drawn: 150},
  scene_load_ms: ($loads + {goal_gameplay: 50}),
  gameplay_headless: {levels: $headless, goal_cpu_us_median: 300, goal_cpu_us_p99: 1000,
                      peak_rss_mb: ([$headless[].peak_rss_mb] | max), goal_peak_rss_mb: 60},
  gameplay_rendered: {size: "1280x720", levels: $rendered, goal_frame_ms: 8, goal_draw_calls: 150,
                      peak_rss_mb: ([$rendered[].peak_rss_mb] | max), goal_peak_rss_mb: 150},
  download_mb: {program: ($program / 1048576), assets: ($assets / 1048576),
                total: (($program + $assets) / 1048576), goal: 15}
}'
