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
runtime=$work/runtime
mkdir -m 700 "$runtime"
weston=
trap 'kill $weston 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
env -u WAYLAND_DISPLAY -u DISPLAY XDG_RUNTIME_DIR="$runtime" \
  weston --no-config --backend=headless-backend.so --socket=velunor-test \
  --width=1024 --height=768 --idle-time=0 >"$work/weston.log" 2>&1 &
weston=$!
for _ in $(seq 200); do [ -S "$runtime/velunor-test" ] && break; sleep 0.1; done
[ -S "$runtime/velunor-test" ] || { echo "weston did not start:"; cat "$work/weston.log"; exit 1; }

env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=velunor-test QT_QPA_PLATFORM=wayland \
  WAYLAND_DEBUG=1 timeout 120 "$driver" >/dev/null 2>"$work/driver.log"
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
