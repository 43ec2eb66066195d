#!/usr/bin/env bash
# Runs a Windows program of a build under Wine, as ctest runs each one: in
# the prefix WINEPREFIX names, or the build's own (BUILD/wine, made on first
# use), on the build's test display when one is up and none is set.
# Usage: scripts/lib/wine-run.sh BUILD PROGRAM [ARGUMENTS...]
set -euo pipefail
build=$1
shift
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=${WINEPREFIX:-$build/wine}
if [ ! -f "$WINEPREFIX/.made" ]; then
  # Made once, whichever test comes first; the others wait for it.
  exec {lock}>"$build/.wine-prefix.lock"
  flock "$lock"
  if [ ! -f "$WINEPREFIX/.made" ]; then
    "$(dirname "$0")/wine-prefix.sh" "$WINEPREFIX"
  fi
  flock -u "$lock"
fi
if [ -z "${DISPLAY:-}" ] && [ -f "$build/test-display" ]; then
  read -r display _ <"$build/test-display"
  export DISPLAY=$display
fi
exec wine "$@"
