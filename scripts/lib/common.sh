# The one way the project's scripts, tests and benchmarks start a test
# display, make a Wine prefix, install packages and count their checks.
# Source it from bash:  . "$root/scripts/lib/common.sh"
#
#   at_exit COMMAND          runs COMMAND when the shell exits (in order)
#   start_xvfb [OPTIONS...]  a virtual X display of its own on a free number,
#                            1024x768x24, no TCP, OPTIONS added to the
#                            server's; exports DISPLAY, sets XVFB_PID; stopped
#                            at exit
#   start_weston             a headless Wayland compositor of its own,
#                            1024x768; exports WAYLAND_DISPLAY and
#                            XDG_RUNTIME_DIR, sets WESTON_PID and
#                            WESTON_LOG; stopped at exit
#   make_wine_prefix DIR [DPI [desktop|windows]]
#                            a Wine prefix in DIR (made again if there is one):
#                            Wine's free Tahoma where Windows keeps its fonts,
#                            the density DPI (96 unless given), and a Wine
#                            desktop that draws the frames itself (unless
#                            "windows": each window an X window of its own,
#                            found as such on the display)
#   install_packages PACKAGE...
#                            asks apt for those not installed yet
#   as_root COMMAND...       runs COMMAND as root (through sudo where needed)
#   apt_get ARGUMENTS...     apt-get as root, without questions, waiting for
#                            the package database's lock
#   pass TEXT / fail TEXT / summary
#                            counts checks; summary prints the counts and
#                            returns 1 after any failure

velunor_lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
velunor_exit_steps=()

velunor_run_exit_steps() {
  local step
  for step in "${velunor_exit_steps[@]}"; do eval "$step" || true; done
}

at_exit() {
  velunor_exit_steps+=("$1")
  trap velunor_run_exit_steps EXIT
  # Ended by a signal, the shell exits too, and so runs the steps.
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
}

start_xvfb() {
  local fd number
  exec {fd}< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp "$@" 2>/dev/null)
  XVFB_PID=$!
  at_exit "kill $XVFB_PID 2>/dev/null"
  if ! read -r -t 20 number <&"$fd"; then
    echo "the virtual X display did not start" >&2
    return 1
  fi
  export DISPLAY=":$number"
}

start_weston() {
  local runtime socket
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  socket=velunor-$$
  env -u WAYLAND_DISPLAY -u DISPLAY XDG_RUNTIME_DIR="$runtime" \
    weston --no-config --backend=headless-backend.so --socket="$socket" \
    --width=1024 --height=768 --idle-time=0 >"$runtime/weston.log" 2>&1 &
  WESTON_PID=$!
  at_exit "kill $WESTON_PID 2>/dev/null; rm -rf '$runtime'"
  export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket
  WESTON_LOG=$runtime/weston.log
  for _ in $(seq 200); do
    [ -S "$runtime/$socket" ] && return 0
    sleep 0.1
  done
  echo "weston did not start:" >&2
  cat "$runtime/weston.log" >&2
  return 1
}

make_wine_prefix() {
  local prefix=$1 dpi=${2:-96} desktop=${3:-desktop}
  rm -rf "$prefix"
  mkdir -p "$(dirname "$prefix")"
  (
    export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # Each step's output is kept, and shown with the step that failed.
    local log
    log=$(mktemp)
    trap 'rm -f "$log"' EXIT
    step() {
      local status=0
      "$@" >"$log" 2>&1 || status=$?
      if [ "$status" -ne 0 ]; then
        echo "making the Wine prefix $prefix: \"$*\" failed (status $status):" >&2
        cat "$log" >&2
        exit 1
      fi
    }
    # A step of Wine's own programs, tried again after the server is done
    # (once "wine reg" could not be started just after wineboot), up to
    # three times, each failure shown.
    wine_step() {
      local attempt
      for attempt in 1 2 3; do
        "$@" >"$log" 2>&1 && return 0
        echo "making the Wine prefix $prefix: \"$*\" failed (attempt $attempt):" >&2
        cat "$log" >&2
        wineserver -w
        sleep 1
      done
      exit 1
    }
    # wineboot itself, tried again on a new folder, up to three times, each
    # failure shown (once, on a machine busy with installs, it ended with
    # status 1: "failed to open rundll32.exe": c0000135). Every later step
    # runs on the prefix wineboot made once its server is done with it,
    # having written the registry.
    local attempt
    for attempt in 1 2 3; do
      if wineboot --init >"$log" 2>&1 && wineserver -w >>"$log" 2>&1; then
        break
      fi
      echo "making the Wine prefix $prefix: \"wineboot --init\" failed (attempt $attempt):" >&2
      cat "$log" >&2
      [ "$attempt" -eq 3 ] && exit 1
      wineserver -k 2>/dev/null || true
      wineserver -w 2>/dev/null || true
      sleep 1
      rm -rf "$prefix"
    done
    # Debian's Wine does not find fonts-wine's Tahoma by itself.
    step cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
      "$prefix/drive_c/windows/Fonts/"
    if [ "$desktop" = desktop ]; then
      wine_step wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
      wine_step wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f
    fi
    wine_step wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
    # The settings hold from the server's next start: this one is waited
    # for until it ends by itself and saves the registry (a server killed
    # instead may be stopped while a step's client still talks to it).
    step wineserver -w
  ) || return 1
  touch "$prefix/.made"
}

install_packages() {
  "$velunor_lib_dir/../install-deps.sh" "$@"
}

as_root() {
  if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

apt_get() {
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

velunor_passes=0
velunor_failures=0
pass() {
  echo "ok: $*"
  velunor_passes=$((velunor_passes + 1))
}
fail() {
  echo "FAIL: $*"
  velunor_failures=$((velunor_failures + 1))
}
summary() {
  echo "$velunor_passes passed, $velunor_failures failed"
  [ "$velunor_failures" -eq 0 ]
}
