#!/usr/bin/env bash
# Builds the packages of the commit this checkout holds, as they are
# published, into a folder of their own: the Debian package from the default
# preset, the Windows installer and ZIP from the mingw preset, and the
# programs they carry. Only what the packages install is built (no tests, no
# benchmarks). The same commit gives the same bytes wherever, whenever and by
# whomever it is built: SOURCE_DATE_EPOCH is the caller's, else the last
# commit's time (scripts/reproducible-test.sh checks it).
# Usage: scripts/build-packages.sh OUT [deb] [windows]   (both unless named)
#   OUT/velunor_1.0_amd64.deb OUT/velunor-1.0-win64.exe OUT/velunor-1.0-win64.zip
#   OUT/programs/linux/{velunor,velunor-convert}
#   OUT/programs/windows/{velunor.exe,velunor-convert.exe}
#   built in OUT/build/linux and OUT/build/windows
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: $0 OUT [deb] [windows]" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
shift
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(deb windows)
jobs=$(nproc)
[ "$jobs" -gt 2 ] && jobs=2
only_packages=(-DVELUNOR_BUILD_TESTS=OFF -DVELUNOR_BUILD_BENCHMARKS=OFF)

# What the packages need, besides the build's own: dpkg-shlibdeps,
# strip-nondeterminism (run by cpack on each archive), MinGW-w64 and NSIS.
needed=(dpkg-dev strip-nondeterminism)
for kind in "${kinds[@]}"; do
  case $kind in
    deb) ;;
    windows) needed+=(g++-mingw-w64-x86-64-posix nsis) ;;
    *) echo "$0: no package kind \"$kind\" (deb, windows)" >&2; exit 2 ;;
  esac
done
scripts/install-deps.sh "${needed[@]}" >&2

for kind in "${kinds[@]}"; do
  if [ "$kind" = deb ]; then
    build=$out/build/linux
    cmake --preset default -B "$build" "${only_packages[@]}" >/dev/null
    cmake --build "$build" --parallel "$jobs" \
      --target velunor velunor-convert velunor_man_pages velunor_debian_changelog
    rm -rf "$build/package"
    (cd "$build" && cpack -G DEB -B "$build/package" >/dev/null)
    cp "$build"/package/velunor_*.deb "$out/"
    mkdir -p "$out/programs/linux"
    cp "$build/src/velunor" "$build/src/velunor-convert" "$out/programs/linux/"
  else
    build=$out/build/windows
    cmake --preset mingw -B "$build" "${only_packages[@]}" >/dev/null
    cmake --build "$build" --parallel "$jobs" --target velunor velunor-convert
    rm -rf "$build/package"
    (cd "$build" && cpack -B "$build/package" >/dev/null)
    cp "$build"/package/velunor-*-win64.exe "$build"/package/velunor-*-win64.zip "$out/"
    mkdir -p "$out/programs/windows"
    cp "$build/src/velunor.exe" "$build/src/velunor-convert.exe" "$out/programs/windows/"
  fi
done
ls -l "$out"
