#!/usr/bin/env bash
# install_tree_test.sh BUILD_DIR APP_ID WORK_DIR
# Installs the build into an empty folder as a package would (prefix /usr),
# checks that each file a desktop looks for is where it looks, and lets
# appstreamcli check the tree as a software centre reads it: the metainfo
# with its .desktop entry and icon. Then starts the installed window on a
# virtual X display and reads what the desktop matches it by: its WM_CLASS
# must be the class the menu entry names (StartupWMClass), and its icon must
# come in every size the icon set has.
set -euo pipefail
build=$1 id=$2 root=$3/root
rm -rf "$root"
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

status=0
expected=(
  usr/bin/velunor
  usr/bin/velunor-convert
  "usr/share/applications/$id.desktop"
  "usr/share/metainfo/$id.metainfo.xml"
  usr/share/icons/hicolor/32x32/apps/velunor.png
  usr/share/icons/hicolor/64x64/apps/velunor.png
  usr/share/icons/hicolor/128x128/apps/velunor.png
  usr/share/icons/hicolor/256x256/apps/velunor.png
  usr/share/man/man1/velunor.1.gz
  usr/share/man/man1/velunor-convert.1.gz
  usr/share/bash-completion/completions/velunor-convert
  usr/share/doc/velunor/copyright
  usr/share/doc/velunor/changelog.gz
)
for file in "${expected[@]}"; do
  if [ ! -f "$root/$file" ]; then
    echo "FAIL: /$file is not installed"
    status=1
  fi
done
# Nothing else: no test, benchmark or tool program, no library or header.
unexpected=$(cd "$root" && find . -type f | sed 's|^\./||' | sort |
  grep -vxF -f <(printf '%s\n' "${expected[@]}") || true)
if [ -n "$unexpected" ]; then
  echo "FAIL: installed but not expected:"
  echo "$unexpected"
  status=1
fi
# The manual pages are gzip files that man can read.
for page in velunor velunor-convert; do
  if ! gzip -dc "$root/usr/share/man/man1/$page.1.gz" | grep -q '^\.TH '; then
    echo "FAIL: /usr/share/man/man1/$page.1.gz is not a compressed manual page"
    status=1
  fi
done
if ! appstreamcli validate-tree --no-net "$root"; then
  echo "FAIL: appstreamcli validate-tree"
  status=1
fi

# The installed window on a virtual X display (-noreset: the server stays as
# it is whichever client comes and goes).
entry=$root/usr/share/applications/$id.desktop
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
if [ -z "$wm_class" ]; then
  echo "FAIL: /usr/share/applications/$id.desktop names no StartupWMClass"
  status=1
fi
. "$(dirname "$0")/../../scripts/lib/common.sh"
start_xvfb -noreset || { echo "FAIL: no virtual X display"; exit 1; }
number=${DISPLAY#:}
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$root/usr/bin/velunor" >/dev/null 2>&1 &
velunor=$!
at_exit "kill $velunor 2>/dev/null"
window=
for _ in $(seq 150); do
  window=$(DISPLAY=":$number" xdotool search --onlyvisible --name '^Velunor ' 2>/dev/null | head -1) || true
  [ -n "$window" ] && break
  sleep 0.2
done
if [ -z "$window" ]; then
  echo "FAIL: the installed velunor showed no window"
  exit 1
fi
# WM_CLASS(STRING) = "velunor", "Velunor": the instance, then the class.
got=$(DISPLAY=":$number" xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\(.*\)", "\(.*\)"$/\2/p')
if [ -n "$wm_class" ] && [ "$got" = "$wm_class" ]; then
  echo "ok: the window's WM_CLASS class \"$got\" is the entry's StartupWMClass"
else
  echo "FAIL: the window's WM_CLASS class is \"$got\", the entry's StartupWMClass \"$wm_class\""
  status=1
fi
# The icon is handed over once the window's first frame is drawn: looked
# for over a few seconds.
sizes=
for _ in $(seq 50); do
  sizes=$(DISPLAY=":$number" xprop -len 1000000 -id "$window" _NET_WM_ICON 2>/dev/null |
    sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | sort -n | tr '\n' ' ')
  [ -n "$sizes" ] && break
  sleep 0.1
done
installed=$(cd "$root/usr/share/icons/hicolor" && ls -d */apps/velunor.png | cut -d/ -f1 | sort -n | tr '\n' ' ')
if [ "$sizes" = "$installed" ]; then
  echo "ok: the window's icon comes in $sizes"
else
  echo "FAIL: the window's icon comes in \"$sizes\", the installed icons in \"$installed\""
  status=1
fi
exit $status
