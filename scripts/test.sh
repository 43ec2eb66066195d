#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
# Usage: scripts/test.sh [preset]
#   default, debug, soft, sanitize  this machine (x86-64, GCC)
#   clang                           Clang 14, the window included
#   mingw, mingw-soft               Windows x86-64 with MinGW-w64 (native or
#                                   software extended arithmetic), under Wine
#   i686, aarch64                   32-bit x86 and AArch64 Linux, under qemu-user
# The cross presets build and run everything but the window.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
jobs="$(nproc)"
[ "$jobs" -gt 2 ] && jobs=2
# The compilers and emulators of the other targets; GoogleTest is built from
# Debian's sources for the cross builds.
extra=()
case "$preset" in
  mingw | mingw-soft) extra=(g++-mingw-w64-x86-64-posix wine wine64 googletest nsis) ;;
  i686) extra=(g++-i686-linux-gnu qemu-user googletest) ;;
  aarch64) extra=(g++-aarch64-linux-gnu qemu-user googletest) ;;
  clang) extra=(clang-14) ;;
esac
scripts/install-deps.sh ${extra[@]+"${extra[@]}"}
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$jobs"

# The Qt window's tests draw on Qt's offscreen platform: no display needed.
# Under Wine, ctest makes the prefixes and the display it needs itself.
QT_QPA_PLATFORM=offscreen ctest --preset "$preset" --parallel "$jobs"
