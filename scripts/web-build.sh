#!/usr/bin/env bash
# Builds the game for the browser into build/web and stages the page in build/web/site:
# the web dependencies when they are missing (scripts/install-web-deps.sh, scripts/web-libs.sh,
# each of which skips what is there), the host build's generators and game (sounds, sprites and the
# navigation meshes are made by host programs), then the web preset.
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
# The host programs: those of a desktop build just made (HH_HOST_BUILD, as scripts/test.sh passes
# its build/ci) rather than the game built a second time, else the arm64-host build's.
if [ -n "${HH_HOST_BUILD:-}" ]; then
  host=build/web-host-tools
  mkdir -p "$host"
  for tool in tools/soundgen/soundgen tools/spritegen/spritegen tools/texgen/texgen app/hushhouse/hushhouse; do
    [ -x "$HH_HOST_BUILD/$tool" ] || { echo "web-build: $HH_HOST_BUILD has no $tool" >&2; exit 1; }
    ln -sfn "$(cd "$HH_HOST_BUILD" && pwd)/$tool" "$host/$(basename "$tool")"
  done
else
  host=build/arm64-host/bin
  cmake --preset arm64-host "${launcher[@]}" >/dev/null
  cmake --build --preset arm64-host -j "$jobs"
fi
cmake --preset web "${launcher[@]}" -DHH_HOST_TOOLS_DIR="$root/$host" >/dev/null
cmake --build --preset web -j "$jobs"

# The page: web/, the game's three files, and the navigation module with the queries on it.
site=build/web/site
rm -rf "$site"
mkdir -p "$site"
cp web/* "$site"/
cp build/web/app/hushhouse/hushhouse.{js,wasm,data} "$site"/
cp engine/nav/web/navigation.mjs "$site"/
cp "$npm"/@recast-navigation/wasm/dist/recast-navigation.wasm.{js,wasm} "$site"/
