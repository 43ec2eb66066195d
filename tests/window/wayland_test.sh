#!/bin/bash
# The window program on a Wayland compositor (weston, headless, with Qt's own
# title bars): no maximised or full-screen state ends it (see
# wayland_states_driver.cpp), it ends with status 0 by File > Exit, and the
# About dialog's surface is a child of the main window's
# (xdg_toplevel.set_parent, from the Wayland log).
# Usage: wayland_test.sh PATH_TO_WAYLAND_STATES_DRIVER
set -u
driver=$1
work=$(mktemp -d)
. "$(dirname "$0")/../../scripts/lib/common.sh"
at_exit 'rm -rf "$work"'
start_weston || exit 1

env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 timeout 120 "$driver" >/dev/null 2>"$work/driver.log"
status=$?
grep -E '^(ok|FAIL) ' "$work/driver.log"

failures=0
if [ "$status" -ne 0 ]; then
  echo "FAIL exit status $status, expected 0; the program said:"
  grep -vE '^\[ *[0-9.]+\] ' "$work/driver.log" | grep -vE '^(ok|FAIL) ' | tail -20
  failures=$((failures + 1))
else
  echo "ok exit status 0"
fi

# The main window's toplevel is the first the program makes; the About
# dialog's, made between the two marks, names it as its parent.
main=$(grep -m1 -o 'get_toplevel(new id xdg_toplevel@[0-9]*)' "$work/driver.log" | grep -o 'xdg_toplevel@[0-9]*')
about=$(sed -n '/velunor-test: About opens/,/velunor-test: About shown/p' "$work/driver.log")
if [ -n "$main" ] && grep -q "\.set_parent($main)" <<<"$about"; then
  echo "ok About's toplevel set_parent($main), the main window's"
else
  echo "FAIL the About dialog's toplevel names no parent ${main:-(no main toplevel found)}"
  grep -E 'get_toplevel|set_parent' <<<"$about"
  failures=$((failures + 1))
fi
exit $((failures > 0))
