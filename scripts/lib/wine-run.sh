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
  display=""
  read -r display _ <"$build/test-display" || true
  [ -n "$display" ] && export DISPLAY=$display
fi
# Wine that does not start the program at all ends at once, having said
# nothing (seen once in a full run): the program is then started once more,
# and this says so. A program that ran said something, if only a test
# program's first line, or ended well.
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2; do
  status=0
  wine "$@" >"$out" 2>"$err" || status=$?
  if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ] || [ "$attempt" -eq 2 ]; then
    break
  fi
  echo "wine-run.sh: Wine ended with status $status before $1 said anything; started again" >&2
done
cat "$out"
cat "$err" >&2
exit "$status"
