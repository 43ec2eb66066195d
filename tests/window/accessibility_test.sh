#!/bin/bash
# Runs accessibility_test.py against the real program: a virtual X display, a
# D-Bus session with the accessibility bus, and the program with Qt's
# accessibility bridge switched on.
# Usage: accessibility_test.sh PATH_TO_VELUNOR
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib/common.sh"
start_xvfb || exit 1
# "." as the decimal separator, whatever the machine's locale.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C
unset QT_QPA_PLATFORM
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  sleep 1
  "$1" >/dev/null 2>&1 &
  program=$!
  /usr/bin/python3 "$2"
  status=$?
  kill $program
  exit $status
' bash "$program" "$here/accessibility_test.py" 2> >(grep -v "Failed to set fd limit" >&2)
