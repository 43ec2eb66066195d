#!/bin/bash
# The real window on a virtual X display, started with a cache in the way of
# its folder of font links, one row per edge: each time the window shows
# within the time, in Tahoma (the process maps the system's Tahoma files and
# no font file of the rows'), and says nothing; a folder it may not use is
# left as it was. As root, a second user's folders are made by giving them
# away (chown); as anyone else those rows are skipped.
# Usage: font_folder_window_test.sh PATH_TO_VELUNOR
set -u
program=$1
. "$(dirname "$0")/../../scripts/lib/common.sh"
work=$(mktemp -d)
pid=
at_exit '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"'
start_xvfb || exit 1
other=54321  # the second user
tahoma=/usr/share/wine/fonts/tahoma.ttf
if [ ! -f "$tahoma" ]; then
  echo "skipped: no Tahoma at $tahoma (the package fonts-wine)"
  exit 0
fi

# What a folder holds, deep, with each entry's kind, target, mode and owner.
listing() { find "$1" -printf '%P %y %l %m %U\n' 2>/dev/null | sort; }

# row NAME UNTOUCHED MAKE...: MAKE (a command, run in the cache $cache)
# sets up the row; the window must then show, in Tahoma, with nothing on
# standard error; UNTOUCHED (or "-"), a path in the cache, must stay as it
# was.
row() {
  local name=$1 untouched=$2 before window maps status
  shift 2
  cache=$work/$((++rows))
  mkdir -m 700 "$cache"
  if ! "$@"; then
    fail "[$name]: the row could not be set up"
    return
  fi
  [ "$untouched" = - ] || untouched=$cache/$untouched before=$(listing "$untouched")
  local attempt
  for attempt in 1 2; do
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_CACHE_HOME="$cache" "$program" \
      >/dev/null 2>"$cache.err" &
    pid=$!
    window=
    for _ in $(seq 100); do  # 20 seconds: a start blocked on a special file never shows
      kill -0 "$pid" 2>/dev/null || break
      window=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Velunor ' 2>/dev/null | head -1)
      [ -n "$window" ] && break
      sleep 0.2
    done
    # The test's own display refused the start (seen once, with another
    # display test beside it): that says nothing of the folder, so the row
    # is started once more, and says so.
    [ -z "$window" ] && grep -q 'no X server answers on the display' "$cache.err" &&
      [ "$attempt" = 1 ] || break
    echo "note: [$name]: the display refused the start ($(cat "$cache.err")); started again"
    wait "$pid" 2>/dev/null
  done
  # The fonts are opened for the window's first frame, just after it maps.
  maps=
  for _ in $(seq 50); do
    [ -n "$window" ] || break
    maps=$(grep -o '/[^ ]*\.[ot]t[fc]$' "/proc/$pid/maps" 2>/dev/null | sort -u)
    [[ $maps == *"$tahoma"* ]] && break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  status=$?
  pid=
  if [ -z "$window" ]; then
    fail "[$name]: no window within 20 seconds (status $status; standard error: $(cat "$cache.err"))"
  elif [[ $maps != *"$tahoma"* ]]; then
    fail "[$name]: the window is not in Tahoma; its font files: $(echo $maps)"
  elif [[ $maps == *"$work"* ]]; then
    fail "[$name]: the window drew with a font of the row's: $(echo $maps)"
  elif grep -v '^QStandardPaths: ' "$cache.err" | grep -q .; then
    fail "[$name]: it said: $(cat "$cache.err")"
  elif [ "$untouched" != - ] && [ "$(listing "$untouched")" != "$before" ]; then
    fail "[$name]: $untouched was changed: $(diff <(echo "$before") <(listing "$untouched") | tr '\n' ' ')"
  else
    pass "[$name]: the window shows, in Tahoma"
  fi
}
rows=0
as_other() {  # true where a second user's folders can be made
  [ "$(id -u)" -eq 0 ] || { echo "skipped (not root): $*"; return 1; }
}
# A folder as a second user would make it: FIFO x.ttf, and a planted copy
# of Tahoma bold, in it.
planted() {
  mkdir -p "$1" && mkfifo "$1/x.ttf" && cp /usr/share/wine/fonts/tahomabd.ttf "$1/planted.ttf" &&
    chmod 755 "$1" && chown -R "$other:$other" "$1"
}
fonts() { echo "$cache/velunor/fonts"; }

# A cache of the user's own with nothing in it yet: the folder is made and
# used from then on.
row "a new cache of the user's own" - true
as_other "the folder made by a second user" &&
  row "the folder made by a second user, a FIFO and a planted font in it" "velunor/fonts" \
    eval 'planted "$(fonts)"'
row "a FIFO named x.ttf in the user's own folder" - \
  eval 'mkdir -p -m 700 "$(fonts)" && mkfifo "$(fonts)/x.ttf"'
row "a link x.ttf in the user's own folder to a FIFO elsewhere" - \
  eval 'mkdir -p -m 700 "$(fonts)" && mkfifo "$cache/fifo" && ln -s "$cache/fifo" "$(fonts)/x.ttf"'
row "the folder writable by all (mode 777)" "velunor/fonts" \
  eval 'mkdir -p "$(fonts)" && chmod 777 "$(fonts)"'
row "the folder writable by its group (mode 770)" "velunor/fonts" \
  eval 'mkdir -p "$(fonts)" && chmod 770 "$(fonts)"'
as_other "a link where the folder should be" &&
  row "a link where the folder should be, to a second user's with a FIFO in it" "theirs" \
    eval 'planted "$cache/theirs" && mkdir -m 700 "$cache/velunor" && ln -s "$cache/theirs" "$(fonts)"'
as_other "a folder above made by a second user" &&
  row "a folder above made by a second user, writable by all" "velunor" \
    eval 'mkdir -m 777 "$cache/velunor" && chown "$other:$other" "$cache/velunor"'
row "a cache that cannot be written (a file where its folder should be)" "velunor" \
  eval 'echo > "$cache/velunor"'
summary
