#!/usr/bin/env bash
# Builds the game for the browser into build/web and stages the page in build/web/site:
# the web dependencies when they are missing (scripts/install-web-deps.sh, scripts/web-libs.sh,
# each of which skips what is there), the host build's generators and game (the arm64-host preset:
# sounds, sprites and the navigation meshes are made by host programs), then the web preset.
# ccache serves both builds where it is installed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs="${JOBS:-$(nproc)}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

npm="build/web-deps/npm/node_modules"
if ! command -v emcc >/dev/null || ! command -v chromium >/dev/null || [ ! -d "$npm/@recast-navigation/wasm" ] ||
   [ ! -d "$npm/puppeteer-core" ] || [ -z "$(ls -d build/web-deps/src/bullet-* 2>/dev/null)" ]; then
  bash scripts/install-web-deps.sh
fi
bash scripts/web-libs.sh
cmake --preset arm64-host "${launcher[@]}" >/dev/null
cmake --build --preset arm64-host -j "$jobs"
cmake --preset web "${launcher[@]}" >/dev/null
cmake --build --preset web -j "$jobs"

# The page: web/, the game's three files, and the navigation module with the queries on it.
site=build/web/site
rm -rf "$site"
mkdir -p "$site"
cp web/* "$site"/
cp build/web/app/hushhouse/hushhouse.{js,wasm,data} "$site"/
cp engine/nav/web/navigation.mjs "$site"/
cp "$npm"/@recast-navigation/wasm/dist/recast-navigation.wasm.{js,wasm} "$site"/
