#!/bin/bash
# Started with no display to show its window on, the program says in one
# line on standard error what is missing and exits with 1 rather than
# letting the toolkit abort, crash or hang: no display named, an X display
# no server answers on, a Wayland display with no compositor behind it or
# without Qt's Wayland plugin, an X display or a Wayland compositor that
# takes the connection and never answers, a Wayland compositor that closes
# it at once, an X server whose setup reply says success and does not hold
# together, a QT_QPA_PLATFORM that names no platform Qt has, a platform Qt
# has that starts without a screen to use (linuxfb, eglfs, a scale factor
# of 0). A display that works, even after a Wayland display that does not,
# starts the window, also with standard output and error closed; any other
# platform Qt has, named in QT_QPA_PLATFORM, is left to Qt.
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
# A program still running after 30 seconds is stopped (status 124).
expect() {
  local status=$1 pattern=$2 err got
  shift 2
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    -u XDG_RUNTIME_DIR -u QT_SCALE_FACTOR "$@" timeout -k 5 30 "$program" 2>&1 >/dev/null)
  got=$?
  if [ "$got" -eq 124 ]; then
    echo "FAIL [$*]: still running after 30 seconds, stopped; standard error: $err"
    failures=$((failures + 1))
  elif [ "$got" -ne "$status" ]; then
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

# QT_QPA_PLATFORM read as Qt reads it, one row per spelling, with no display
# behind it: the line and status of the platform Qt would take, never the
# toolkit's abort (status 134).
x_unset="${no_display}DISPLAY is not set$virtual"
no_such() { echo "${no_display}QT_QPA_PLATFORM names \"$1\", and Qt has no platform of that name"; }
expect 1 "$x_unset" QT_QPA_PLATFORM=XCB        # the name in any case
expect 1 "$x_unset" QT_QPA_PLATFORM=Xcb
expect 1 "$x_unset" QT_QPA_PLATFORM=:xcb       # an empty part before the name skipped
expect 1 "$x_unset" QT_QPA_PLATFORM=xcb:       # an empty option
expect 1 "$x_unset" "QT_QPA_PLATFORM=;xcb;"    # empty platforms skipped
expect 1 "${no_display}no Wayland compositor answers on the display wayland-0 ($runtime/wayland-0)" \
  QT_QPA_PLATFORM=Wayland XDG_RUNTIME_DIR="$runtime"
expect 1 "$(no_such " xcb")" "QT_QPA_PLATFORM= xcb"  # blanks are part of the name to Qt
expect 1 "$(no_such "xcb ")" "QT_QPA_PLATFORM=xcb "
expect 1 "$(no_such " "), and no X server answers on the display :$free" \
  "QT_QPA_PLATFORM= ;xcb" DISPLAY=:$free  # one Qt has not passed over, the next tried
expect 1 "${no_display}QT_QPA_PLATFORM is \";\", which names no platform" "QT_QPA_PLATFORM=;"
expect 1 "${no_display}QT_QPA_PLATFORM is \":\", which names no platform" "QT_QPA_PLATFORM=:"
expect 1 "$(no_such nosuchplatform)" QT_QPA_PLATFORM=nosuchplatform
expect 1 "$(no_such nosuchplatform), and DISPLAY is not set" "QT_QPA_PLATFORM=nosuchplatform;xcb"

# A platform Qt has, in any case, is Qt's to start: here it runs until it
# is stopped, with no line of the program's.
err=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=OFFSCREEN timeout 3 "$program" 2>&1 >/dev/null)
status=$?
if [ "$status" -ne 124 ] || [[ $err == *"velunor: "* ]]; then
  echo "FAIL [QT_QPA_PLATFORM=OFFSCREEN]: not left to Qt (status $status; standard error: $err)"
  failures=$((failures + 1))
else
  echo "ok [QT_QPA_PLATFORM=OFFSCREEN]: left to Qt, still running when stopped"
fi

# Stand-ins for displays (fake_display.py), each on a socket of its own,
# each row a display the program must not hand to Qt. fake KIND PATH starts
# one and waits until it listens.
fake() {
  python3 "$(dirname "$0")/fake_display.py" "$1" "$2" >"$work/$1.ready" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/$1.ready" ] && return 0; sleep 0.1; done
  echo "FAIL [fake display $1]: not listening after 10 seconds"
  failures=$((failures + 1))
}
# held=N: the first free X display number from N, held with a lock file, as
# an X server holds it (set here, not printed: a subshell would run the
# exit steps).
hold_x_display() {
  local number=$1
  while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] ||
    grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix; do number=$((number + 1)); done
  mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix 2>/dev/null
  printf '%10d\n' $$ >"/tmp/.X$number-lock"
  at_exit "rm -f /tmp/.X$number-lock /tmp/.X11-unix/X$number"
  held=$number
}
fake silent "$runtime/wayland-silent"
fake closing "$runtime/wayland-closing"
hold_x_display $((free + 10))
roots=$held
fake x-roots "/tmp/.X11-unix/X$roots"
hold_x_display $((roots + 1))
screens=$held
fake x-screens "/tmp/.X11-unix/X$screens"
echo '{ "device": "'"$work"'/no-card" }' >"$work/kms.json"
started=$SECONDS
# A compositor that takes the connection and never answers: Qt's first
# round trip would wait for ever; the line, once the check has waited.
expect 1 "${no_display}no Wayland compositor answered on the display wayland-silent ($runtime/wayland-silent) within 5 seconds, and DISPLAY is not set" \
  WAYLAND_DISPLAY=wayland-silent XDG_RUNTIME_DIR="$runtime"
if [ $((SECONDS - started)) -gt 20 ]; then
  echo "FAIL [WAYLAND_DISPLAY=wayland-silent, never answering]: the line came after $((SECONDS - started)) seconds"
  failures=$((failures + 1))
fi
# A compositor that closes the connection at once: Qt would end on "The
# Wayland connection broke"; here the next platform is tried (X, not set).
expect 1 "${no_display}the Wayland compositor on the display wayland-closing ($runtime/wayland-closing) closed the connection without an answer, and DISPLAY is not set" \
  "QT_QPA_PLATFORM=wayland;xcb" WAYLAND_DISPLAY=wayland-closing XDG_RUNTIME_DIR="$runtime"
# X servers whose setup reply says success: Qt's X11 platform aborts.
expect 1 "${no_display}the X server on the display :$roots answered with a setup reply too short for its screens$virtual" \
  DISPLAY=:$roots  # a screen counted that the reply's length has no room for
expect 1 "${no_display}the X server on the display :$screens answered with a setup reply with no screen$virtual" \
  DISPLAY=:$screens  # no screen at all
# Platforms Qt has that start without a screen the window can use: Qt
# crashed in the window's layout (linuxfb) or aborted (eglfs).
expect 1 "${no_display}the platform linuxfb has no screen" \
  "QT_QPA_PLATFORM=linuxfb:fb=$work/no-framebuffer"  # no framebuffer device
expect 1 "${no_display}the platform eglfs did not start (Qt: *)" \
  QT_QPA_PLATFORM=eglfs QT_QPA_EGLFS_INTEGRATION=eglfs_kms QT_QPA_EGLFS_KMS_CONFIG="$work/kms.json"  # no graphics device
expect 1 "${no_display}the platform offscreen has a screen whose scale factor is 0 (QT_SCALE_FACTOR is \"0\"), not above 0" \
  QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=0  # the least factor refused: no window, no line before
expect 1 "${no_display}the platform offscreen has a screen whose scale factor is -1 (QT_SCALE_FACTOR is \"-1\"), not above 0" \
  QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=-1

# An X display that takes the connection and never answers (a stalled
# forwarded display): the line, once the check has waited its few seconds.
# The display's number is held with a lock file, as an X server holds it.
silent=$((free + 1))
while [ -e "/tmp/.X11-unix/X$silent" ] || [ -e "/tmp/.X$silent-lock" ] ||
  grep -q "@/tmp/.X11-unix/X$silent\$" /proc/net/unix; do silent=$((silent + 1)); done
mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix 2>/dev/null
printf '%10d\n' $$ >"/tmp/.X$silent-lock"
at_exit 'rm -f "/tmp/.X$silent-lock" "/tmp/.X11-unix/X$silent"'
python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(8)
print(flush=True)
held = []
while True:
    held.append(s.accept()[0])  # taken, and never answered' "/tmp/.X11-unix/X$silent" >"$work/silent" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/silent" ] && break; sleep 0.1; done
started=$SECONDS
expect 1 "${no_display}no X server answered on the display :$silent within 5 seconds$virtual" \
  DISPLAY=:$silent
if [ $((SECONDS - started)) -gt 20 ]; then
  echo "FAIL [DISPLAY=:$silent, never answering]: the line came after $((SECONDS - started)) seconds"
  failures=$((failures + 1))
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
# With that display behind it, a spelling Qt finds no platform in still
# gets the line (Qt would abort with a display too).
expect 1 "$(no_such " xcb")" "QT_QPA_PLATFORM= xcb" DISPLAY=":$number"
expect 1 "${no_display}QT_QPA_PLATFORM is \";\", which names no platform" "QT_QPA_PLATFORM=;" \
  DISPLAY=":$number"

# expect_window DESCRIPTION REDIRECTIONS VARIABLE=VALUE...: on a display
# of its own, the program started with these redirections and variables
# (besides DISPLAY) shows its window within 30 seconds; stopped again.
start_xvfb || exit 1
shown=$DISPLAY
expect_window() {
  local description=$1 redirections=$2 pid window=
  shift 2
  eval 'env -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR \
    -u QT_SCALE_FACTOR DISPLAY="$shown" "$@" "$program" '"$redirections"' &'
  pid=$!
  pids+=($pid)
  for _ in $(seq 150); do
    kill -0 "$pid" 2>/dev/null || break
    window=$(DISPLAY=$shown xdotool search --onlyvisible --pid "$pid" --name '^Velunor ' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.2
  done
  if [ -n "$window" ]; then
    echo "ok [$description]: the window shows on X"
  elif kill -0 "$pid" 2>/dev/null; then
    echo "FAIL [$description]: no window after 30 seconds"
    failures=$((failures + 1))
  else
    wait "$pid"
    echo "FAIL [$description]: ended with status $? and no window"
    failures=$((failures + 1))
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}
# Listed in QT_QPA_PLATFORM, a Wayland compositor that closes the
# connection at once is passed over for X, next in the list.
expect_window "QT_QPA_PLATFORM=wayland;xcb, the compositor closing at once" '>/dev/null 2>&1' \
  "QT_QPA_PLATFORM=wayland;xcb" WAYLAND_DISPLAY=wayland-closing XDG_RUNTIME_DIR="$runtime"
# Closed standard descriptors: without XDG_RUNTIME_DIR Qt warns at once,
# and that warning must not go into the X server's connection.
expect_window "standard output and error closed" '>&- 2>&-'
expect_window "standard input, output and error closed" '<&- >&- 2>&-'
expect_window "standard error alone closed" '>/dev/null 2>&-'
# A scale factor of 0 on a real display: no window, so the line.
expect 1 "${no_display}the platform xcb has a screen whose scale factor is 0 (QT_SCALE_FACTOR is \"0\"), not above 0" \
  DISPLAY="$shown" QT_SCALE_FACTOR=0
exit $((failures > 0))
