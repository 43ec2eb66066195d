#!/bin/sh
# Started with no display to show its window on, the program says so on
# standard error and exits with 1 rather than letting the toolkit abort.
# Usage: no_display_test.sh PATH_TO_VELUNOR
program=$1
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1 >/dev/null)
status=$?
if [ "$status" -ne 1 ]; then
  echo "expected exit status 1, got $status; standard error: $err"
  exit 1
fi
case "$err" in
  *"velunor: no display to show the window on"*"xvfb-run velunor"*) ;;
  *) echo "unexpected message: $err"; exit 1 ;;
esac
echo "ok: $err"
