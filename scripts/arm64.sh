#!/usr/bin/env bash
# ARM64 (aarch64 Linux) cross build of the game and its tests with Debian's cross compiler against
# arm64 multiarch development packages, and a run of the unit and headless end-to-end tests under
# user-mode emulation (qemu-user).
#
#   bash scripts/arm64.sh                 install what is missing, build, run every test
#   bash scripts/arm64.sh --no-test       install and build only
#   bash scripts/arm64.sh -- -R render    extra arguments after "--" go to ctest
#   JOBS=4 bash scripts/arm64.sh          parallel build and test jobs (default: every core)
#
# Meant to run as root on a clean Debian 12 machine too (CI): it needs nothing but apt, enables the
# arm64 architecture itself and reaches no network beyond the package mirror.
#
# The build-time tools (tools/soundgen, tools/spritegen, tools/texgen) run on the host: they are built first in
# build/arm64-host, and the cross build (build/arm64) calls them through HH_HOST_TOOLS_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."

run_tests=1
ctest_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --no-test) run_tests=0 ;;
    --) shift; ctest_args=("$@"); break ;;
    *) echo "usage: $0 [--no-test] [-- ctest arguments]" >&2; exit 2 ;;
  esac
  shift
done

# A working set of packages: every arm64 -dev package here is Multi-Arch: same, so apt keeps its
# amd64 twin at the same version (it may upgrade the amd64 one to match). nlohmann-json3-dev and
# libglm-dev are architecture-independent headers and come from the host list. glslang-dev:arm64
# cannot sit beside the host's glslang-dev (their spirv-tools conflict), so the cross build leaves
# the shader-language check to the host build.
host_packages=(g++-aarch64-linux-gnu qemu-user-static)
arm64_packages=(
  pkgconf  # aarch64-linux-gnu-pkg-config, which the toolchain file asks for
  libsdl2-dev libgl-dev libgles-dev libegl-dev libgl1-mesa-dri
  libbullet-dev librecast-dev libopenal-dev
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev zlib1g-dev libbrotli-dev libspdlog-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
install_missing() {
  bash scripts/install-deps.sh
  local missing=() p
  for p in "${host_packages[@]}" "${arm64_packages[@]/%/:arm64}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  dpkg --print-foreign-architectures | grep -qx arm64 || $sudo dpkg --add-architecture arm64
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

start=$SECONDS
install_missing
jobs=${JOBS:-$(nproc)}
cmake --preset arm64-host >/dev/null
cmake --build --preset arm64-host -j "$jobs"
cmake --preset arm64 >/dev/null
cmake --build --preset arm64 -j "$jobs"
echo "arm64 build: $((SECONDS - start)) s"
[ "$run_tests" -eq 1 ] || exit 0
test_start=$SECONDS
status=0
ctest --preset arm64 -j "$jobs" "${ctest_args[@]}" || status=$?
echo "arm64 tests under emulation: $((SECONDS - test_start)) s"
exit "$status"
