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
display=()
case "$preset" in
  mingw | mingw-soft) extra=(g++-mingw-w64-x86-64-posix wine wine64 googletest) ;;
  i686) extra=(g++-i686-linux-gnu qemu-user googletest) ;;
  aarch64) extra=(g++-aarch64-linux-gnu qemu-user googletest) ;;
  clang) extra=(clang-14) ;;
esac
scripts/install-deps.sh ${extra[@]+"${extra[@]}"}
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$jobs"

case "$preset" in
  mingw | mingw-soft)
    # A Wine prefix of the build's own, created once before the tests run in
    # parallel, and its server stopped at the end (that prefix's only).
    export WINEPREFIX="$PWD/build/$preset/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    dense_prefix="$PWD/build/$preset/wine-144dpi"
    trap 'wineserver -k || true; WINEPREFIX="$dense_prefix" wineserver -k 2>/dev/null || true' EXIT
    wineboot --init
    # The window's font, Tahoma: Wine's free one (fonts-wine), which Debian's
    # Wine does not find by itself, where Windows keeps its fonts.
    cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
      "$WINEPREFIX/drive_c/windows/Fonts/"
    # The Windows window's tests run on an X server of their own, in a Wine
    # desktop that draws the frames itself as Windows does.
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null
    wineserver -k || true  # the desktop starts again on that server
    # A copy at 144 dpi (150 %), where the window must scale in proportion.
    wineserver -w
    rm -rf "$dense_prefix"
    cp -a "$WINEPREFIX" "$dense_prefix"
    WINEPREFIX="$dense_prefix" wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
    WINEPREFIX="$dense_prefix" wineserver -k || true
    display=(xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp")
    ;;
esac

# The Qt window's tests draw on Qt's offscreen platform: no display needed.
QT_QPA_PLATFORM=offscreen ${display[@]+"${display[@]}"} ctest --preset "$preset" --parallel "$jobs"
