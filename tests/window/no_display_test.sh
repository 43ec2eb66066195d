#!/bin/bash
# Started with no display to show its window on, the program says in one
# line on standard error what is missing and exits with 1 rather than
# letting the toolkit abort: no display named, an X display no server
# answers on, a Wayland display with no compositor behind it or without
# Qt's Wayland plugin. A display that works, even after a Wayland display
# that does not, starts the window; a platform named in QT_QPA_PLATFORM is
# left to Qt.
# Usage: no_display_test.sh PATH_TO_VELUNOR QT_PLUGIN_DIR
set -u
program=$1 plugins=$2
work=$(mktemp -d)
pids=()
. "$(dirname "$0")/../../scripts/lib/common.sh"
at_exit 'kill "${pids[@]}" 2>/dev/null; rm -rf "$work"'
ulimit -c 0  # Qt's own abort, below, leaves no core file

# An X display number with no server on it.
free=90
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done
# A runtime folder with a Wayland socket nobody listens on any more.
runtime=$work/runtime
mkdir -m 700 "$runtime"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$runtime/wayland-stale"

failures=0
# expect STATUS PATTERN VARIABLE=VALUE...: runs the program with only these
# display variables; its standard error must be one line matching PATTERN.
expect() {
  local status=$1 pattern=$2 err got
  shift 2
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    -u XDG_RUNTIME_DIR "$@" "$program" 2>&1 >/dev/null)
  got=$?
  if [ "$got" -ne "$status" ]; then
    echo "FAIL [$*]: exit status $got, expected $status; standard error: $err"
    failures=$((failures + 1))
  elif [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] || [[ $err != $pattern ]]; then
    echo "FAIL [$*]: expected one line like \"$pattern\", got: $err"
    failures=$((failures + 1))
  else
    echo "ok [$*]: $err"
  fi
}

no_display='velunor: no display to show the window on: '
virtual=' (start velunor in a desktop session, or on a virtual display: xvfb-run velunor)'
expect 1 "${no_display}neither DISPLAY nor WAYLAND_DISPLAY is set$virtual"
expect 1 "${no_display}no X server answers on the display :$free$virtual" DISPLAY=:$free
expect 1 "${no_display}no Wayland compositor answers on the display wayland-none ($runtime/wayland-none), and DISPLAY is not set" \
  WAYLAND_DISPLAY=wayland-none XDG_RUNTIME_DIR="$runtime"
expect 1 "${no_display}no Wayland compositor answers on the display wayland-stale ($runtime/wayland-stale), and no X server answers on the display :$free" \
  WAYLAND_DISPLAY=wayland-stale XDG_RUNTIME_DIR="$runtime" DISPLAY=:$free
expect 1 "${no_display}no Wayland compositor answers on the display $runtime/wayland-stale ($runtime/wayland-stale), and DISPLAY is not set" \
  WAYLAND_DISPLAY="$runtime/wayland-stale"
expect 1 "${no_display}no Wayland compositor answers on the display wayland-0 ($runtime/wayland-0), and DISPLAY is not set" \
  XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR="$runtime"
expect 1 "${no_display}XDG_RUNTIME_DIR is not set, so the Wayland display wayland-0 cannot be found, and DISPLAY is not set" \
  WAYLAND_DISPLAY=wayland-0

# A compositor's socket that answers, on a machine without Qt's Wayland
# plugin: the program names the package to install. (With the plugin, Qt
# would go on to speak Wayland to this stand-in.)
python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(8)
print(flush=True); time.sleep(600)' "$runtime/wayland-listening" >"$work/listening" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/listening" ] && break; sleep 0.1; done
if ls "$plugins"/platforms/libqwayland-generic.* >/dev/null 2>&1; then
  echo "skipped [Wayland without Qt's plugin]: $plugins/platforms has it"
else
  expect 1 "${no_display}the Wayland display wayland-listening needs Qt's Wayland platform plugin (install the package qt6-wayland), and DISPLAY is not set" \
    WAYLAND_DISPLAY=wayland-listening XDG_RUNTIME_DIR="$runtime"
fi

# Wayland or X11 named by the user in QT_QPA_PLATFORM, with nothing behind
# it: the same line and status as when the platform is chosen on its own, not
# the toolkit's abort. Named in a list, each is tried in its order.
expect 1 "${no_display}no X server answers on the display :$free$virtual" \
  QT_QPA_PLATFORM=xcb DISPLAY=:$free WAYLAND_DISPLAY=wayland-stale XDG_RUNTIME_DIR="$runtime"
expect 1 "${no_display}DISPLAY is not set$virtual" QT_QPA_PLATFORM=xcb
expect 1 "${no_display}no Wayland compositor answers on the display wayland-stale ($runtime/wayland-stale)" \
  QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-stale XDG_RUNTIME_DIR="$runtime" DISPLAY=:$free
expect 1 "${no_display}no Wayland compositor answers on the display wayland-0 ($runtime/wayland-0)" \
  QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$runtime"
expect 1 "${no_display}no X server answers on the display :$free, and no Wayland compositor answers on the display wayland-stale ($runtime/wayland-stale)" \
  "QT_QPA_PLATFORM=xcb:nograb;wayland" DISPLAY=:$free WAYLAND_DISPLAY=wayland-stale XDG_RUNTIME_DIR="$runtime"

# Any other platform the user names is Qt's to start, and Qt reports what it
# cannot find itself.
err=$(env -u WAYLAND_DISPLAY -u DISPLAY QT_QPA_PLATFORM=nosuchplatform "$program" 2>&1 >/dev/null)
status=$?
if [ "$status" -eq 1 ] || [[ $err == *"velunor: no display"* ]] || [[ $err != *"nosuchplatform"* ]]; then
  echo "FAIL [QT_QPA_PLATFORM=nosuchplatform]: status $status, standard error: $err"
  failures=$((failures + 1))
else
  echo "ok [QT_QPA_PLATFORM=nosuchplatform]: left to Qt (status $status)"
fi

# An X server that answers, after a Wayland display with no compositor
# (Qt tries Wayland first, then X): the window shows. The server is one
# started for the program alone and ends when its last client leaves, as
# a virtual display a script starts resets then: the program's look at it must not be that last
# client before Qt has connected. Nothing else connects to it until the
# program does (its connections are counted on the server's side).
start_xvfb -terminate || exit 1
number=${DISPLAY#:}
xvfb=$XVFB_PID
sockets() { ls -l "/proc/$xvfb/fd" 2>/dev/null | grep -c 'socket:'; }
listening=$(sockets)
env -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE WAYLAND_DISPLAY=wayland-stale XDG_RUNTIME_DIR="$runtime" \
  DISPLAY=":$number" "$program" >/dev/null 2>"$work/started.err" &
started=$!
pids+=($started)
while kill -0 "$started" 2>/dev/null && [ "$(sockets)" -le "$listening" ]; do sleep 0.01; done
window=
for _ in $(seq 150); do
  kill -0 "$started" 2>/dev/null || break
  window=$(DISPLAY=":$number" xdotool search --onlyvisible --name '^Velunor ' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.2
done
if [ -n "$window" ]; then
  echo "ok [WAYLAND_DISPLAY=wayland-stale DISPLAY=:$number]: the window shows on X"
else
  echo "FAIL [WAYLAND_DISPLAY=wayland-stale DISPLAY=:$number]: no window; standard error: $(cat "$work/started.err")"
  failures=$((failures + 1))
fi
exit $((failures > 0))
