#!/usr/bin/env bash
# The game's whole-game performance figures, as one JSON object on standard output:
#   scripts/figures.sh [BUILD_DIR]      (default build/release, the release preset)
# It builds the hushhouse target there, then runs the game several times with --figures:
#   start-up      process start to the end of the first frame of the first screen, drawn offscreen and
#                 headless (median of 5 runs each)
#   levels        each level played headless by the automated player from level selection: the
#                 "GamePlay" load time, median and 99th percentile of a frame's CPU time, peak memory
#   rendered      each level drawn offscreen at 1280x720 for 20 s of play: median and 99th percentile
#                 of the frame's wall time, median of its main-thread CPU time (with LP_NUM_THREADS=0
#                 in the environment the software driver shades on that thread too, which is the
#                 figure that holds on a busy machine), the most draw calls of one frame (the
#                 busiest view), of its depth pre-pass and of its shadow maps (with their triangles),
#                 peak memory
#   download      what a package ships, measured on the installed tree (cmake --install --strip):
#                 the program (executable and the game's own libraries), every third-party library it
#                 loads that is not the platform's (stripped copies; the platform is the C and C++
#                 runtimes, GL, the display and sound servers and their own libraries), the assets,
#                 the notices; and all of it as a .tar.gz
# Progress goes to standard error. Needs jq. Set in the environment:
#   HH_FIGURE_LEVELS=N      only the first N levels (all 8 by default)
#   HH_FIGURE_LEVEL=6,2     only these levels (numbered from 1; the report's "level" counts from 0)
#   HH_FIGURE_DRAWN_ONLY=1  only the drawn levels: no start-up, headless levels or download (null there)
#   HH_FIGURE_QUALITY=low|high  the game's graphics setting for every run ("graphics_quality" in the
#                           data folder's prefs.json; the game's default, high, when unset)
#   HH_FIGURE_SHADOWS=0     every run with --no-shadows: the frame without shadows (no shadow maps,
#                           no lamp or moonlight baked), what the frame with shadows is held against
# Each drawn level reports the load average at its end beside its figures, and the report the
# quality and shadows it was drawn with.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build/release}
levels=${HH_FIGURE_LEVELS:-8}
if [[ -n ${HH_FIGURE_LEVEL:-} ]]; then
  IFS=, read -ra picked <<<"$HH_FIGURE_LEVEL"
else
  picked=($(seq 1 "$levels"))
fi
case ${HH_FIGURE_QUALITY:-} in
  "") quality=null ;;
  low) quality='"Low"' ;;
  high) quality='"High"' ;;
  *) echo "HH_FIGURE_QUALITY takes low or high" >&2; exit 2 ;;
esac
shadow_option=()
[[ ${HH_FIGURE_SHADOWS:-1} == 0 ]] && shadow_option=(--no-shadows)
drawn_only=${HH_FIGURE_DRAWN_ONLY:-0}

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target hushhouse hh_icon -j "$(nproc)" >&2  # what the install takes
game="$root/$build/app/hushhouse/hushhouse"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen
# The navigation cache of this script's own: the first run of a level bakes it, the others load it.
export XDG_CACHE_HOME=$work/cache

now_ms() { echo $(( $(date +%s%N) / 1000 )) | sed -E 's/([0-9]{3})$/.\1/'; }
median() { sort -g | awk '{v[NR]=$1} END {if (NR) print v[int((NR+1)/2)]; else print "null"}'; }

# A data directory with the chosen graphics quality, whose store with `open` has every level open,
# as after winning the first seven.
fresh_data() {
  rm -rf "$work/data" && mkdir -p "$work/data"
  jq -n --arg open "${1:-}" --argjson quality "$quality" '
    (if $open == "open" then {GameData: ({LevelCompleted: 7} | tojson)} else {} end)
    + (if $quality then {graphics_quality: $quality} else {} end)' >"$work/data/prefs.json"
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
    "$game" --headless "${shadow_option[@]}" "$@" --seconds 0.2 --data-dir "$work/data" --figures "$work/f.json" 2>/dev/null
    jq --argjson start "$start" '.first_frame_epoch_ms - $start' "$work/f.json"
  done | median
}
startup_drawn=null startup_headless=null
if [[ $drawn_only != 1 ]]; then
  echo "start-up..." >&2
  startup_drawn=$(startup --render offscreen)
  startup_headless=$(startup)
fi

# ---- levels headless, then drawn ----
play() {  # $1 level, $2 output file, $@ extra options
  local level=$1 out=$2
  shift 2
  fresh_data open
  level_script "$level"
  if ! "$game" --headless "${shadow_option[@]}" "$@" --data-dir "$work/data" --script "$work/script.json" --figures "$out" \
      2>"$work/stderr"; then
    echo "level $level: the run failed: $(tail -3 "$work/stderr")" >&2
  fi
}
headless='[]'
drawn='[]'
loads=null
for number in "${picked[@]}"; do
  level=$((number - 1))
  if [[ $drawn_only != 1 ]]; then
    echo "level $number headless..." >&2
    play "$level" "$work/h.json"
    headless=$(jq --argjson all "$headless" --argjson level "$level" '$all + [{
        level: $level,
        gameplay_load_ms: ([.scene_loads[] | select(.scene == "GamePlay") | .ms] | first),
        frames: .scenes.GamePlay.frames,
        cpu_us_median: .scenes.GamePlay.cpu_us_median,
        cpu_us_p99: .scenes.GamePlay.cpu_us_p99,
        peak_rss_mb: (.peak_rss_kb / 1024)}]' "$work/h.json" 2>/dev/null || echo "$headless")
    loads=$(jq '[.scene_loads[] | {(.scene): .ms}] | add' "$work/h.json" 2>/dev/null || echo null)
  fi
  echo "level $number drawn..." >&2
  # --seconds counts from start-up; the menus take about 5 s before the level begins.
  play "$level" "$work/d.json" --render offscreen --size 1280x720 --seconds 25
  load=$(cut -d' ' -f1 /proc/loadavg)
  drawn=$(jq --argjson all "$drawn" --argjson level "$level" --argjson load "$load" '$all + [{
      level: $level,
      load: $load,
      frame_ms_median: (.scenes.GamePlay.wall_us_median / 1000),
      frame_ms_p99: (.scenes.GamePlay.wall_us_p99 / 1000),
      cpu_ms_median: (.scenes.GamePlay.cpu_us_median / 1000),
      max_draw_calls: .scenes.GamePlay.max_draw_calls,
      max_depth_draws: .scenes.GamePlay.max_depth_draws,
      max_shadow_draws: .scenes.GamePlay.max_shadow_draws,
      max_shadow_triangles: .scenes.GamePlay.max_shadow_triangles,
      peak_rss_mb: (.peak_rss_kb / 1024)}]' "$work/d.json" 2>/dev/null || echo "$drawn")
done

# ---- download size ----
download() {  # prints the download's figures
  ship=$work/ship
  cmake --install "$build" --prefix "$ship" --strip >/dev/null
  # Libraries every device of this kind has: the C and C++ runtimes, GL and the display stack, the sound
  # servers, and the system's HTTP client with its TLS (the game's one download goes through it, as it
  # goes through the phone's own client and the browser's fetch). What the game's binaries need, and
  # what those libraries need in turn, ships with it; what only a platform library needs (the sound
  # server's codecs, the HTTP client's TLS, say) is the platform's.
  platform='^(linux-vdso|ld-linux.*|libc|libm|libdl|libpthread|librt|libstdc\+\+|libgcc_s|libGL.*|libEGL.*|libOpenGL|libgbm|libdrm|libX.*|libxcb.*|libxkbcommon|libwayland-.*|libdecor-.*|libdbus-1|libasound|libpulse.*|libsndio|libcurl)\.so'
  declare -A where shipped
  while read -r name path; do where[$name]=$path; done < <(ldd "$ship/bin/hushhouse" | awk '$3 ~ /^\// {print $1, $3}')
  needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
  queue=($(needed "$ship/bin/hushhouse"))
  mkdir -p "$ship/lib/third-party"
  while ((${#queue[@]})); do
    name=${queue[0]} queue=("${queue[@]:1}")
    [[ -n ${shipped[$name]:-} || $name =~ $platform || -z ${where[$name]:-} ]] && continue
    shipped[$name]=1
    cp -L "${where[$name]}" "$ship/lib/third-party/"
    queue+=($(needed "${where[$name]}"))
  done
  strip --strip-unneeded "$ship/lib/third-party/"*
  bytes() { du -cb "$@" | tail -1 | cut -f1; }
  program_bytes=$(bytes "$ship/bin")
  third_party_bytes=$(bytes "$ship/lib/third-party")
  third_party=$(cd "$ship/lib/third-party" && ls -S | jq -R . | jq -s -c .)
  asset_bytes=$(bytes "$ship/share/hushhouse")
  other_bytes=$(bytes "$ship/share/doc" "$ship/share/applications" "$ship/share/icons")
  tar -czf "$work/ship.tar.gz" -C "$ship" .
  compressed_bytes=$(stat -c %s "$work/ship.tar.gz")
  jq -n --argjson program "$program_bytes" --argjson third_party "$third_party_bytes" --argjson libraries "$third_party" \
    --argjson assets "$asset_bytes" --argjson other "$other_bytes" --argjson compressed "$compressed_bytes" '{
    program: ($program / 1048576), third_party: ($third_party / 1048576),
    third_party_libraries: $libraries, assets: ($assets / 1048576),
    notices_entry_icon: ($other / 1048576),
    total: (($program + $third_party + $assets + $other) / 1048576),
    compressed_tar_gz: ($compressed / 1048576), goal_total: 12}'
}
download_mb=null
if [[ $drawn_only != 1 ]]; then
  echo "download size..." >&2
  download_mb=$(download)
fi

jq -n --argjson drawn_ms "$startup_drawn" --argjson headless_ms "$startup_headless" --argjson loads "$loads" \
  --argjson headless "$headless" --argjson rendered "$drawn" --argjson download "$download_mb" \
  --argjson quality "$quality" --argjson shadows "$([[ ${#shadow_option[@]} == 0 ]] && echo true || echo false)" '{
  startup_ms: {first_frame_drawn: $drawn_ms, first_frame_headless: $headless_ms, goal_drawn: 100},
  scene_load_ms: ($loads + {goal_gameplay: 50}),
  gameplay_headless: {levels: $headless, goal_cpu_us_median: 300, goal_cpu_us_p99: 1000,
                      peak_rss_mb: ([$headless[].peak_rss_mb] | max), goal_peak_rss_mb: 40},
  gameplay_rendered: {size: "1280x720", graphics_quality: ($quality // "High"), shadows: $shadows,
                      levels: $rendered, goal_frame_ms_median: 6, goal_frame_ms_p99: 10,
                      goal_draw_calls: 150, max_draw_calls: ([$rendered[].max_draw_calls] | max),
                      peak_rss_mb: ([$rendered[].peak_rss_mb] | max), goal_peak_rss_mb: 140},
  download_mb: $download
}'
