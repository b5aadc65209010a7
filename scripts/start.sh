#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: in a window where a display exists,
# otherwise a short headless run. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target hushhouse
game=build/release/app/hushhouse/hushhouse
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
else
  echo "No display: a 12-second headless run (events on standard output)."
  exec "$game" --headless --seconds 12 --events - "$@"
fi
