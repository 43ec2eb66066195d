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
#                            a copy of the build's base prefix, wine-base
#                            beside DIR (the one wineboot makes, on first
#                            use), with Wine's free Tahoma where Windows keeps
#                            its fonts, the density DPI (96 unless given), and
#                            a Wine desktop that draws the frames itself
#                            (unless "windows": each window an X window of its
#                            own, found as such on the display)
#   wine_step [-a] COMMAND...
#                            a step of Wine's own programs (wine reg, winepath,
#                            wineserver), tried again after a failure that is
#                            shown; with -a an answer "no" (status 1) is one
#   reg_file_set FILE KEY NAME DATA
#                            a value written into a prefix's registry file
#                            while no Wine server of it runs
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

# The registry file FILE of a Wine prefix (user.reg, system.reg), edited while
# no Wine server of the prefix runs: the value NAME of the key KEY (as Windows
# spells it, 'Control Panel\Desktop'; names and keys in any case) made DATA,
# written as the file writes it (dword:00000090, "Default"). The key is
# added if it is not there; the value replaces one of that name.
reg_file_set() {
  local file=$1 new
  new=$(mktemp "$file.XXXXXX") || return 1
  if ! LC_ALL=C REG_KEY="${2//\\/\\\\}" REG_NAME=$3 REG_DATA=$4 awk '
    BEGIN {
      header = "[" ENVIRON["REG_KEY"] "]"
      lheader = tolower(header)
      lname = tolower("\"" ENVIRON["REG_NAME"] "\"=")
      line = "\"" ENVIRON["REG_NAME"] "\"=" ENVIRON["REG_DATA"]
    }
    # A line that goes on past its end (a long value) with the next.
    function goes_on(text) { return substr(text, length(text)) == "\\" }
    skipping { skipping = goes_on($0); next }
    /^\[/ {
      if (pending) { print line; pending = 0 }
      here = tolower(substr($0, 1, length(header))) == lheader &&
             (length($0) == length(header) || substr($0, length(header) + 1, 1) == " ")
      print
      if (here) { pending = 1; written = 1 }
      next
    }
    # The value goes in after the key line and its comments (#time=).
    pending && !/^#/ { print line; pending = 0 }
    here && tolower(substr($0, 1, length(lname))) == lname { skipping = goes_on($0); next }
    /^$/ { here = 0 }
    { print }
    END {
      if (pending) print line
      if (!written) { print ""; print header; print line }
    }' "$file" >"$new"; then
    rm -f "$new"
    echo "could not edit the registry file $file" >&2
    return 1
  fi
  # In place of the file, with its mode.
  chmod --reference="$file" "$new" && mv -f "$new" "$file"
}

# A step of Wine's own programs, up to three attempts: each failed one is
# shown with its status and output, and the next starts a second later. A
# step that ends well prints its output; so does, with -a, one that answers
# "no" (status 1 with something said: "reg query" of a key that is not
# there), where one whose program never ran says nothing or only on stderr
# (Wine's own messages). After the third failure the step's status is
# returned, and the failure is counted by "summary".
velunor_wine_failures=${TMPDIR:-/tmp}/velunor-wine-failures.$$
wine_step() {
  local answers=no
  if [ "${1:-}" = -a ]; then
    answers=yes
    shift
  fi
  local out err attempt status
  out=$(mktemp) err=$(mktemp)
  for attempt in 1 2 3; do
    status=0
    "$@" >"$out" 2>"$err" || status=$?
    if [ "$status" -eq 0 ] || { [ "$answers" = yes ] && [ "$status" -eq 1 ] && [ -s "$out" ]; }; then
      cat "$out"
      cat "$err" >&2
      rm -f "$out" "$err"
      return "$status"
    fi
    {
      echo "\"$*\" failed (status $status, attempt $attempt of 3):"
      cat "$out" "$err"
    } >&2
    [ "$attempt" -eq 3 ] || sleep 1
  done
  rm -f "$out" "$err"
  echo "\"$*\" failed three times (status $status)" >>"$velunor_wine_failures"
  return "$status"
}

# The base prefix the others are copied from, made by wineboot in a folder
# of its own (tried again on a new one, up to three times, each failure shown:
# once, on a machine busy with installs, wineboot ended with status 1). Made
# in an English locale whatever the caller's, and with Wine's free Tahoma
# where Windows keeps its fonts (Debian's Wine does not find fonts-wine's by
# itself). Its server is waited for until it ends by itself, having written
# the registry; nothing runs in it afterwards. Its .made names the Wine it
# was made by.
velunor_make_wine_base() {
  local base=$1 log attempt made=no
  log=$(mktemp)
  if [ -d "$base" ]; then
    WINEPREFIX=$base wineserver -k 2>/dev/null || true
    WINEPREFIX=$base wineserver -w 2>/dev/null || true
  fi
  for attempt in 1 2 3; do
    rm -rf "$base"
    if LC_ALL=C.UTF-8 WINEPREFIX=$base wineboot --init >"$log" 2>&1 &&
      WINEPREFIX=$base wineserver -w >>"$log" 2>&1; then
      made=yes
      break
    fi
    echo "making the Wine prefix $base: \"wineboot --init\" failed (attempt $attempt of 3):" >&2
    cat "$log" >&2
    WINEPREFIX=$base wineserver -k 2>/dev/null || true
    WINEPREFIX=$base wineserver -w 2>/dev/null || true
    sleep 1
  done
  rm -f "$log"
  [ "$made" = yes ] || return 1
  cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$base/drive_c/windows/Fonts/" &&
    wine --version >"$base/.made"
}

make_wine_prefix() {
  local prefix=$1 dpi=${2:-96} desktop=${3:-desktop}
  case $dpi in
    '' | *[!0-9]*)
      echo "make_wine_prefix: the density \"$dpi\" is not a number of dots per inch" >&2
      return 1
      ;;
  esac
  case $desktop in
    desktop | windows) ;;
    *)
      echo "make_wine_prefix: \"$desktop\" is neither \"desktop\" nor \"windows\"" >&2
      return 1
      ;;
  esac
  local folder base new
  folder=$(dirname "$prefix")
  base=$folder/wine-base
  new=$prefix.new.$BASHPID
  mkdir -p "$folder" || return 1
  (
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # The base made, or made again for another Wine, and copied while no
    # one else makes or copies it: ctest makes several prefixes at once.
    exec {lock}>"$folder/.wine-base.lock"
    flock "$lock"
    if [ ! -f "$base/.made" ] || [ "$(cat "$base/.made")" != "$(wine --version 2>/dev/null)" ]; then
      # (Unlocked on failure too: a Wine process left behind holds it.)
      velunor_make_wine_base "$base" || {
        flock -u "$lock"
        exit 1
      }
    fi
    # The prefix keeps no path of its own: C: is ../drive_c, and its Wine
    # server is found by the folder's inode, a new one for the copy. Its
    # .update-timestamp, copied, tells Wine that nothing is left to update.
    rm -rf "$new"
    cp -a "$base" "$new" || exit 1
    flock -u "$lock"
    rm -f "$new/.made"
    # The settings written into the copy's registry before any Wine program
    # runs in it: the density, and a Wine desktop that draws the frames
    # itself (unless "windows").
    reg_file_set "$new/user.reg" 'Control Panel\Desktop' LogPixels "dword:$(printf %08x "$dpi")" || exit 1
    if [ "$desktop" = desktop ]; then
      reg_file_set "$new/user.reg" 'Software\Wine\Explorer' Desktop '"Default"' || exit 1
      reg_file_set "$new/user.reg" 'Software\Wine\Explorer\Desktops' Default '"1024x768"' || exit 1
    fi
  ) || {
    echo "making the Wine prefix $prefix failed" >&2
    rm -rf "$new"
    return 1
  }
  # The prefix made before, if any, replaced, its server stopped first.
  if [ -d "$prefix" ]; then
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
    rm -rf "$prefix"
  fi
  mv -T "$new" "$prefix" && touch "$prefix/.made"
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
  local step
  if [ -f "$velunor_wine_failures" ]; then
    while read -r step; do fail "$step"; done <"$velunor_wine_failures"
    rm -f "$velunor_wine_failures"
  fi
  echo "$velunor_passes passed, $velunor_failures failed"
  [ "$velunor_failures" -eq 0 ]
}
