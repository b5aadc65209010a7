#!/usr/bin/env bash
# The navigation meshes the web build ships: the desktop game (HUSHHOUSE, a host build) plays the
# start of every level headless with a cache folder of its own, and the bakes it caches there, the
# same files a desktop keeps, are copied to OUT. The browser loads them instead of baking.
#   bash scripts/web-navmeshes.sh HUSHHOUSE OUT
set -euo pipefail
game=$1 out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
level_run() {  # $1 level number: to the level through the menus, then long enough for its agents to ask
  local dir="$work/level$1"
  mkdir -p "$dir/data"
  echo '{"GameData": "{\"LevelCompleted\": 7}"}' >"$dir/data/prefs.json"
  cat >"$dir/script.json" <<SCRIPT
[{"until": {"type": "scene", "name": "MainMenu"}, "timeout": 20},
 {"wait": 1, "tap": "PlayButton"},
 {"until": {"type": "scene", "name": "LevelSelection"}, "timeout": 10},
 {"wait": 0.5, "tap": "AdCloseButton"},
 {"wait": 0.5, "tap": "Level$1"},
 {"until": {"type": "scene", "name": "GamePlay"}, "timeout": 10},
 {"wait": 4, "quit": true}]
SCRIPT
  XDG_CACHE_HOME="$dir/cache" SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
    "$game" --headless --data-dir "$dir/data" --script "$dir/script.json" --seconds 120 >"$dir/log" 2>&1 \
    || { echo "Level $1: the game failed:" >&2; tail -n 20 "$dir/log" >&2; return 1; }
}
pids=()
for level in 1 2 3 4 5 6 7 8; do
  level_run "$level" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
mkdir -p "$out"
rm -f "$out"/navmesh-*.bin
# Levels that share their walls share a bake.
for f in "$work"/level*/cache/hushhouse/navmesh-*.bin; do
  [ -f "$f" ] && cp "$f" "$out/"
done
count=$(find "$out" -name 'navmesh-*.bin' | wc -l)
[ "$count" -gt 0 ] || { echo "No level baked a navigation mesh" >&2; exit 1; }
echo "$count navigation mesh(es) in $out"
