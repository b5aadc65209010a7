#!/usr/bin/env bash
# Builds the libraries the WebAssembly build links statically, from the Debian source packages
# that scripts/install-web-deps.sh unpacked: Bullet (collision, dynamics, linear math) and SDL2
# (its browser video, audio and touch backends). Installs both into build/web-deps/prefix, which
# the web preset searches first. A library already installed there is not built again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$root/build/web-deps"
prefix="$deps/prefix"
# The machine's own node does not look in the folder where Debian puts the modules the
# compiler's JavaScript optimizer needs.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs="${JOBS:-8}"

source_dir() {  # the unpacked source package matching $1
  local d
  d=$(find "$deps/src" -maxdepth 1 -type d -name "$1" | head -n1)
  [ -n "$d" ] || { echo "No source for $1 under $deps/src: run scripts/install-web-deps.sh" >&2; exit 1; }
  echo "$d"
}

build_lib() {  # $1 name, $2 marker file in the prefix, $3 source dir, then cmake options
  local name=$1 marker=$2 src=$3
  shift 3
  [ -f "$prefix/$marker" ] && return 0
  echo "Building $name for the web"
  local start=$SECONDS
  emcmake cmake -S "$src" -B "$deps/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build-$name.log" 2>&1 \
    || { tail -n 30 "$deps/build-$name.log" >&2; exit 1; }
  cmake --build "$deps/build-$name" -j "$jobs" >>"$deps/build-$name.log" 2>&1 \
    && cmake --install "$deps/build-$name" >>"$deps/build-$name.log" 2>&1 \
    || { tail -n 30 "$deps/build-$name.log" >&2; exit 1; }
  echo "  $name: $((SECONDS - start)) s"
}

# Single precision, as the desktop package the game links. Only the three libraries the
# physics service uses: no demos, extras, Bullet 3 or unit tests.
build_lib bullet lib/libBulletDynamics.a "$(source_dir 'bullet-*')" \
  -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF \
  -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
  -DUSE_SOFT_BODY_MULTI_BODY_DYNAMICS_WORLD=OFF -DINSTALL_LIBS=ON \
  -DCMAKE_RELEASE_POSTFIX= -DCMAKE_RELWITHDEBINFO_POSTFIX=

# Static, without threads (a page without cross-origin isolation has none).
build_lib sdl2 lib/libSDL2.a "$(source_dir 'libsdl2-*')" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

# The header-only libraries come from the desktop's Debian packages. Only their own folders are
# linked into the prefix (never /usr/include itself, whose C library headers are not the
# compiler's), each with the small package file find_package reads; spdlog is used header-only,
# with fmt header-only too, as neither has a compiled web library.
mkdir -p "$prefix/include"
for dir in glm nlohmann spdlog fmt stb; do
  [ -e "$prefix/include/$dir" ] || ln -s "/usr/include/$dir" "$prefix/include/$dir"
done
header_package() {  # $1 package, $2 compile definitions (may be empty), then its target names
  local file="$prefix/lib/cmake/$1/$1Config.cmake" defs=$2 target
  shift 2
  mkdir -p "$(dirname "$file")"
  echo "# Written by scripts/web-libs.sh: the headers of Debian's package, for the WebAssembly build." >"$file"
  for target in "$@"; do
    cat >>"$file" <<CONFIG
if(NOT TARGET $target)
  add_library($target INTERFACE IMPORTED)
  set_target_properties($target PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$prefix/include"
                        INTERFACE_COMPILE_DEFINITIONS "$defs")
endif()
CONFIG
  done
}
header_package glm "" glm::glm
header_package nlohmann_json "" nlohmann_json::nlohmann_json
header_package spdlog "SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY" spdlog::spdlog spdlog::spdlog_header_only
