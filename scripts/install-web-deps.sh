#!/usr/bin/env bash
# Installs what the WebAssembly build needs, beside (not instead of) scripts/install-deps.sh:
# the compiler and the browser from Debian, the sources of the two libraries the game links
# statically (Bullet, SDL2) from Debian's source packages, and from npm the navigation library
# compiled for the web and a browser driver that uses the system browser.
# Everything fetched lands under build/web-deps/; nothing is added to the repo.
# Silent about what is already there; safe to run again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$root/build/web-deps"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

packages=(emscripten chromium dpkg-dev)  # dpkg-dev: apt-get source unpacks with dpkg-source
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Source packages: one deb-src entry mirroring the binary one, then a plain update so the
# binary package lists are refreshed together with the source lists (not replaced by them).
src_list=/etc/apt/sources.list.d/hushhouse-src.sources
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  echo "Adding $src_list"
  $SUDO tee "$src_list" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  $SUDO apt-get update -qq
fi

mkdir -p "$deps/src"
fetch_source() {  # $1 source package, $2 glob of the unpacked folder
  local found
  found=$(find "$deps/src" -maxdepth 1 -type d -name "$2" | head -n1)
  [ -n "$found" ] && return 0
  echo "Fetching the source of $1"
  (cd "$deps/src" && apt-get source -qq "$1" >/dev/null)
}
fetch_source bullet 'bullet-*'
fetch_source libsdl2 'libsdl2-*'

# npm: the navigation library built for the web, and a browser driver that never downloads a
# browser (the -core packages have no download step; the system chromium is used).
npm_dir="$deps/npm"
mkdir -p "$npm_dir"
[ -f "$npm_dir/package.json" ] || echo '{ "name": "hushhouse-web-deps", "private": true }' >"$npm_dir/package.json"
npm_packages=(@recast-navigation/wasm @recast-navigation/core puppeteer-core)
if [ ! -d "$npm_dir/node_modules/puppeteer-core" ] || [ ! -d "$npm_dir/node_modules/@recast-navigation/wasm" ]; then
  echo "npm install: ${npm_packages[*]}"
  (cd "$npm_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --silent --no-audit --no-fund "${npm_packages[@]}")
fi
