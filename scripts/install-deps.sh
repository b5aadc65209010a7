#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# Silent when everything is already there.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config git python3
  libsdl2-dev libgl-dev libgles-dev libegl-dev libgl1-mesa-dri
  libbullet-dev librecast-dev libopenal-dev libvorbis-dev  # libvorbis-dev: tools/soundgen encodes the long loops
  nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev zlib1g-dev libbrotli-dev libspdlog-dev libglm-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev glslang-dev glslang-tools
  fonts-dejavu-core fonttools xvfb xauth  # fonttools: pyftsubset cuts the fonts' Latin subsets
  clang libclang-rt-dev llvm  # scripts/fuzz.sh: the compiler, its sanitizer and libFuzzer runtimes, the symbolizer
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
