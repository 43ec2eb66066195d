#!/bin/bash
# The real window under a window manager (openbox on a virtual X display), whose frames
# arrive after mapping: the main window's outer frame is centred on the
# screen, and the About dialog's frame is centred over the main window's; the
# dialog is a transient of the main window (WM_TRANSIENT_FOR), which the
# window manager keeps above it.
# Usage: window_manager_test.sh PATH_TO_VELUNOR
set -u
program=$1
. "$(dirname "$0")/../../scripts/lib/common.sh"
start_xvfb || exit 1
unset QT_QPA_PLATFORM
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
"$program" >/dev/null 2>&1 &
pid=$!
at_exit "kill $pid $wm 2>/dev/null"

# Prints "left top width height" of a window's outer frame, once it has one.
frame() {
  local id=$1 extents x y w h
  for _ in $(seq 50); do
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
    [ -n "$extents" ] && break
    sleep 0.1
  done
  IFS=, read -r l r t b <<<"$extents"
  sleep 0.5  # the program re-centres within a moment of its frame arriving
  x=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(xwininfo -id "$id" | sed -n 's/.*Width: *//p')
  h=$(xwininfo -id "$id" | sed -n 's/.*Height: *//p')
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
window() {
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "no window named $1" >&2
  exit 1
}

failures=0
check() {  # what, got, expected
  if [ "$2" != "$3" ]; then echo "FAIL $1: got $2, expected $3"; failures=$((failures + 1)); else echo "ok $1: $2"; fi
}

main=$(window '^Velunor [0-9]')  # the caption begins with the version
read -r mx my mw mh <<<"$(frame "$main")"
check "main window frame centred on the screen" "$mx $my" "$(((1024 - mw) / 2)) $(((768 - mh) / 2))"

# Help > About, with the mouse on the menu bar, then Down and Enter.
client_x=$(xwininfo -id "$main" | sed -n 's/.*Absolute upper-left X: *//p')
client_y=$(xwininfo -id "$main" | sed -n 's/.*Absolute upper-left Y: *//p')
xdotool mousemove $((client_x + 45)) $((client_y + 10)) click 1
sleep 0.5
xdotool key Down Return
about=$(window 'About Velunor')
read -r ax ay aw ah <<<"$(frame "$about")"
check "About frame centred over the main window's" "$ax $ay" "$((mx + (mw - aw) / 2)) $((my + (mh - ah) / 2))"
transient=$(xprop -id "$about" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
check "About transient for the main window" "$((transient))" "$main"
xdotool key Return  # Ok has the focus
sleep 0.5
check "About closed by Enter on Ok" "$(xdotool search --onlyvisible --name 'About Velunor' | wc -l)" "0"
exit $((failures > 0))
