# Cross build for 64-bit ARM Linux (aarch64) with Debian's cross compiler (g++-aarch64-linux-gnu)
# against the arm64 multiarch development packages in /usr/lib/aarch64-linux-gnu
# (scripts/arm64.sh installs both). Programs built here run on the host through user-mode emulation
# (qemu-user): CTest and test discovery call them through CMAKE_CROSSCOMPILING_EMULATOR. Build-time
# generators must be host programs instead: pass HH_HOST_TOOLS_DIR (see tools/*/CMakeLists.txt).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Multiarch: libraries and package configuration files under lib/aarch64-linux-gnu of /usr.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# The arm64 ld.so and libraries are installed beside the host's, so the emulator needs no sysroot.
find_program(HH_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64)
if(HH_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${HH_QEMU_AARCH64})
endif()

# pkg-config with the arm64 search path (pkgconf's cross personality).
find_program(HH_CROSS_PKG_CONFIG aarch64-linux-gnu-pkg-config)
if(HH_CROSS_PKG_CONFIG)
  set(PKG_CONFIG_EXECUTABLE ${HH_CROSS_PKG_CONFIG} CACHE FILEPATH "pkg-config for the arm64 packages")
endif()
