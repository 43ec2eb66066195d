#!/usr/bin/env bash
# The display and the Wine prefixes a Windows build's tests run in, as ctest
# fixtures: "start" puts up a virtual X display that outlives this script and
# notes its number in BUILD/test-display; "stop" takes it down and stops the
# Wine servers of the build's prefixes. A server of the build's own prefix
# that is up before the display (ctest lists each test program's tests
# under Wine, with no display) is stopped first: its desktop, made with no
# display, would be the tests' too, and no window of theirs would show.
# Usage: scripts/lib/test-display.sh start|stop BUILD
set -euo pipefail
. "$(dirname "$0")/common.sh"
action=$1 build=$2
note=$build/test-display
case "$action" in
  start)
    if [ -d "$build/wine" ]; then
      WINEPREFIX=$build/wine wineserver -k 2>/dev/null || true
      WINEPREFIX=$build/wine wine_step wineserver -w
    fi
    start_xvfb
    velunor_exit_steps=()  # it outlives this script: "stop" ends it
    # Written whole and then put in place, so that a test starting meanwhile
    # finds either no note or all of it.
    echo "$DISPLAY $XVFB_PID" >"$note.new"
    mv -f "$note.new" "$note"
    ;;
  stop)
    if [ -f "$note" ]; then
      read -r _ pid <"$note"
      kill "$pid" 2>/dev/null || true
      rm -f "$note"
    fi
    for prefix in "$build"/wine "$build"/wine-*; do
      [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    done
    ;;
  *)
    echo "usage: $0 start|stop BUILD" >&2
    exit 2
    ;;
esac
