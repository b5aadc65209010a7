#!/usr/bin/env bash
# Until the whole game builds for the web: compiles every module with the web preset as far as
# it goes, lists what does not compile, links what did into build/web/app/hushhouse with the
# missing functions left as run-time aborts, and lists those functions. bash scripts/web.sh then
# serves that build, and scripts/web-console.mjs shows how far it runs in the browser.
# Needs scripts/install-web-deps.sh, scripts/web-libs.sh and the host tools
# (cmake --preset arm64-host && cmake --build --preset arm64-host).
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/web"
prefix="$root/build/web-deps/prefix/lib"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cd "$root"
cmake --preset web >/dev/null || exit 1
log="$build/probe-build.log"
cmake --build --preset web -j "${JOBS:-8}" -- -k 0 >"$log" 2>&1
echo "Sources that do not compile:"
grep -q "^FAILED: .*\.o" "$log" || echo "  none"
grep '^FAILED: .*\.o' "$log" | sed 's|^FAILED: ||; s|CMakeFiles/[^/]*\.dir/||; s|\.o *$||; s|^|  |'
grep -q '^FAILED: .*\.o' "$log" && { echo "  (the link needs every module: fix those first)"; exit 1; }

cd "$build"
# Static module libraries: every member kept, as the shared ones on the desktop keep their
# self-registering components.
mapfile -t objects < <(find app/hushhouse/CMakeFiles/hushhouse.dir -name '*.o' | sort)
mapfile -t archives < <(find engine sdk game bot app -name 'libhh_*.a' | sort)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/share/hushhouse"
cp -r assets/{fonts,scenes,sounds,sprites,strings} "$stage/share/hushhouse/"
out="$build/app/hushhouse/hushhouse.js"
em++ -O2 -o "$out" "${objects[@]}" -Wl,--whole-archive "${archives[@]}" -Wl,--no-whole-archive \
  "$prefix/libBulletDynamics.a" "$prefix/libBulletCollision.a" "$prefix/libLinearMath.a" "$prefix/libSDL2.a" \
  -fexceptions ${WEB_PROBE_LINK_FLAGS:-} -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sERROR_ON_UNDEFINED_SYMBOLS=0 \
  --preload-file "$stage/share@/share" >"$build/probe-link.log" 2>&1 \
  || { tail -n 20 "$build/probe-link.log"; exit 1; }
echo "Functions the link lacks (each aborts when called):"
grep -o 'undefined symbol: [^ ]*' "$build/probe-link.log" | sed 's/undefined symbol: //' \
  | c++filt | sed 's/(.*//' | sort -u | sed 's|^|  |'
ls -l "$build"/app/hushhouse/hushhouse.{js,wasm,data} | awk '{print "  " $5 "\t" $9}'
