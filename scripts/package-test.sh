#!/usr/bin/env bash
# Builds the Debian package from the default preset, checks it with lintian,
# installs it into this system with apt-get, runs both programs from their
# installed paths, removes the package again and checks that none of its
# files is left. Needs root (or sudo); changes the running system.
# Usage: scripts/package-test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. scripts/lib/common.sh
install_packages lintian dpkg-dev file man-db strip-nondeterminism

# 1. The package.
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)"
package_dir=$root/build/default/package
rm -rf "$package_dir"
(cd build/default && cpack -G DEB -B "$package_dir")
debs=("$package_dir"/velunor_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single package in $package_dir"; exit 1; }
deb=${debs[0]}
echo "Package: $deb ($(stat -c %s "$deb") bytes)"
dpkg-deb --info "$deb"

# The packages it needs besides the libraries dpkg-shlibdeps finds: the
# Tahoma font its window is laid out for, which it cannot do without
# (Depends), and Qt's Wayland plugin for Wayland desktops (Recommends).
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
names() { tr ',|' '\n\n' <<<"$1" | sed 's/^ *//; s/[ (:].*//' | grep .; }
for package in fonts-wine libqt6widgets6 libc6; do
  names "$depends" | grep -qxF "$package" && pass "Depends: $package" ||
    fail "Depends names no $package: $depends"
done
names "$recommends" | grep -qxF qt6-wayland && pass "Recommends: qt6-wayland" ||
  fail "Recommends names no qt6-wayland: $recommends"
names "$depends" | grep -qxF qt6-wayland && fail "qt6-wayland in Depends: $depends"
names "$recommends" | grep -qxF fonts-wine && fail "fonts-wine in Recommends too: $recommends"

# 2. lintian: no error; every other finding is listed in lintian.txt.
lintian_status=0
lintian --display-info --pedantic "$deb" >"$package_dir/lintian.txt" 2>&1 || lintian_status=$?
cat "$package_dir/lintian.txt"
if [ $lintian_status -ne 0 ] || grep -q '^E: ' "$package_dir/lintian.txt"; then
  fail "lintian reports errors (exit status $lintian_status)"
else
  pass "lintian: no error"
fi

# 3. Install. A copy installed before (an earlier run) goes first, so
#    that the list of files below is this package's alone.
if dpkg-query -W -f='${Status}' velunor 2>/dev/null | grep -q 'install ok installed'; then
  apt_get remove -y velunor
fi
# What it depends on, not what it recommends: the machine keeps the packages
# it had, but for velunor and a missing dependency.
apt_get install -y --no-install-recommends "$deb"
dpkg-query -L velunor >"$package_dir/files.txt"

# 4. The installed programs and files.
out=$(/usr/bin/velunor-convert 3 "Square Feet" "Square Centimeters") || true
[ "$out" = 2787.0912 ] && pass "velunor-convert: $out" ||
  fail "/usr/bin/velunor-convert 3 \"Square Feet\" \"Square Centimeters\" wrote \"$out\", not 2787.0912"
for binary in /usr/bin/velunor /usr/bin/velunor-convert; do
  file "$binary" | grep -q ', stripped' && pass "$binary is stripped" || fail "$binary is not stripped"
done
# Hardened as Debian hardens its packages (VELUNOR_HARDENING), read back
# from the installed files; devscripts' hardening-check too where it is
# installed (its fortify line left out: velunor-convert calls no checked
# function, which it counts as unprotected; and its control-flow line, read
# from a note the linker drops where the C library's start files lack it).
cf_protection=()
[ "$(dpkg --print-architecture)" = amd64 ] && cf_protection=(--cf-protection)
for binary in /usr/bin/velunor /usr/bin/velunor-convert; do
  fortified=()
  [ "$binary" = /usr/bin/velunor ] && fortified=(--fortified)
  report=$(bash scripts/lib/hardening-check.sh "${fortified[@]}" "${cf_protection[@]}" "$binary") &&
    pass "$binary is hardened:" $(sed -n 's/^ok: [^:]*: //p' <<<"$report" | paste -sd ';') ||
    fail "$binary is not hardened: $(grep '^FAIL' <<<"$report" | paste -sd ';')"
  if command -v hardening-check >/dev/null; then
    options=(--nofortify)
    hardening-check --help 2>&1 | grep -q -- --nocfprotection && options+=(--nocfprotection)
    debian=$(hardening-check "${options[@]}" "$binary" 2>&1) && pass "hardening-check $binary" ||
      fail "hardening-check $binary: $debian"
  fi
done
page=$(man -w velunor-convert 2>&1) || true
[ "$page" = /usr/share/man/man1/velunor-convert.1.gz ] && pass "man -w velunor-convert: $page" ||
  fail "man -w velunor-convert gave \"$page\""
for name in velunor velunor-convert; do
  warnings=$(MANWIDTH=80 man --warnings "$name" 2>&1 >/dev/null) || fail "man $name failed"
  [ -z "$warnings" ] && pass "man $name renders without warnings" || fail "man $name: $warnings"
done
id=$(sed -n 's|^/usr/share/applications/\(.*\)\.desktop$|\1|p' "$package_dir/files.txt")
if [ -n "$id" ] && [ -f "/usr/share/metainfo/$id.metainfo.xml" ]; then
  pass "desktop entry and metainfo: $id"
  desktop-file-validate "/usr/share/applications/$id.desktop" && pass "installed desktop entry valid" ||
    fail "desktop-file-validate /usr/share/applications/$id.desktop"
  appstreamcli validate --no-net "/usr/share/metainfo/$id.metainfo.xml" >/dev/null &&
    pass "installed metainfo valid" || fail "appstreamcli validate /usr/share/metainfo/$id.metainfo.xml"
else
  fail "no desktop entry with a metainfo file of the same id"
fi
# bash-completion loads the completion on demand, from where it looks.
completed=$(bash 2>&1 <<'SCRIPT'
source /usr/share/bash-completion/bash_completion
_completion_loader velunor-convert
function=$(complete -p velunor-convert | sed 's/.*-F \([^ ]*\) .*/\1/')
COMP_WORDS=(velunor-convert 'Square\ F') COMP_CWORD=1
COMP_LINE='velunor-convert Square\ F' COMP_POINT=25
"$function" velunor-convert 'Square\ F' velunor-convert
printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
SCRIPT
) || true
expected='Square\ Feet
Square\ Feet\(US\ Survey\)
square\ feet\ \(US\ survey\)
square\ foot'
if [ "$completed" = "$expected" ]; then
  pass "installed completion: Square\\ F<Tab> gives" $completed
else
  fail "installed completion of \"Square\\ F\" gave: $completed"
fi

# 5. The installed window program under a virtual X display: its window
#    appears with the program's title.
start_xvfb
QT_QPA_PLATFORM=xcb /usr/bin/velunor &
velunor_pid=$!
at_exit "kill $velunor_pid 2>/dev/null"
title=
for _ in $(seq 150); do
  window=$(xdotool search --name '^Velunor ' 2>/dev/null | head -n1) || true
  if [ -n "$window" ]; then
    title=$(xdotool getwindowname "$window")
    break
  fi
  sleep 0.2
done
case $title in
  "Velunor 1.0  -http"*) pass "installed velunor shows its window: \"$title\"" ;;
  *) fail "no window of /usr/bin/velunor with the title \"Velunor 1.0  -...\" (found \"$title\")" ;;
esac
# The desktop matches the window with its menu entry by the class of its
# WM_CLASS, which the entry names as StartupWMClass.
if [ -n "$title" ]; then
  wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')
  startup_class=$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$id.desktop")
  [ -n "$wm_class" ] && [ "$wm_class" = "$startup_class" ] &&
    pass "window class \"$wm_class\" is the desktop entry's StartupWMClass" ||
    fail "window class \"$wm_class\", the desktop entry's StartupWMClass \"$startup_class\""
fi
kill "$velunor_pid" "$XVFB_PID" 2>/dev/null || true
wait "$velunor_pid" 2>/dev/null || true

# 6. Remove the package: none of its files may be left, nor a folder of
#    its own (one whose name holds "velunor"); shared folders stay.
apt_get remove -y velunor
if dpkg-query -W -f='${Status}' velunor 2>/dev/null | grep -q 'install ok installed'; then
  fail "velunor is still installed"
fi
left=()
while IFS= read -r path; do
  [ "$path" = /. ] && continue
  if [ -e "$path" ] || [ -L "$path" ]; then
    if [ ! -d "$path" ] || [[ $(basename "$path") == *velunor* ]]; then
      left+=("$path")
    fi
  fi
done <"$package_dir/files.txt"
if [ ${#left[@]} -eq 0 ]; then
  pass "apt-get remove left none of the $(grep -c . "$package_dir/files.txt") paths behind"
else
  fail "left behind after removal: ${left[*]}"
fi

echo
summary
