#!/usr/bin/env bash
# Builds the Windows installer and ZIP from the mingw preset, then, in a Wine
# prefix of its own on a virtual X display of its own: installs silently, runs both
# programs from where they were installed, finds the Start menu entry and the
# uninstall entry, uninstalls silently and checks that nothing of ours is left.
# Usage: scripts/windows-package-test.sh (after scripts/test.sh mingw)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. scripts/lib/common.sh
install_packages g++-mingw-w64-x86-64-posix wine wine64 googletest nsis unzip
start_xvfb

# 1. The packages.
cmake --preset mingw >/dev/null
cmake --build --preset mingw --parallel "$(nproc)" --target velunor velunor-convert
package_dir=$root/build/mingw/package
rm -rf "$package_dir"
(cd build/mingw && cpack -B "$package_dir" >/dev/null)
installer=$package_dir/velunor-1.0-win64.exe
zip=$package_dir/velunor-1.0-win64.zip
[ -f "$installer" ] && pass "installer: $(stat -c %s "$installer") bytes" || fail "no $installer"
[ -f "$zip" ] && pass "ZIP: $(stat -c %s "$zip") bytes" || fail "no $zip"
listing=$(unzip -Z1 "$zip" | grep -v '/$' | sort | tr '\n' ' ')
[ "$listing" = "velunor-1.0-win64/bin/velunor-convert.exe velunor-1.0-win64/bin/velunor.exe " ] &&
  pass "the ZIP holds the two programs" || fail "the ZIP holds: $listing"

# 2. A prefix of its own, as a new user's.
export WINEPREFIX=$root/build/mingw/wine-install WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
make_wine_prefix "$WINEPREFIX" 96 windows
at_exit 'wineserver -k 2>/dev/null'
before=$(mktemp)
(cd "$WINEPREFIX/drive_c" && find . | sort) >"$before"

# 3. Installed silently.
wine "$installer" /S
wineserver -w
program_dir="$WINEPREFIX/drive_c/Program Files/Velunor"
for program in velunor.exe velunor-convert.exe; do
  [ -f "$program_dir/bin/$program" ] && pass "installed: bin/$program" || fail "no $program_dir/bin/$program"
done
out=$(wine "$program_dir/bin/velunor-convert.exe" 3 "Square Feet" "Square Centimeters" | tr -d '\r') || true
[ "$out" = 2787.0912 ] && pass "the installed velunor-convert: $out" ||
  fail "the installed velunor-convert wrote \"$out\", not 2787.0912"
shortcut=$(cd "$WINEPREFIX/drive_c" && find . -iname 'Velunor.lnk' | head -1)
[ -n "$shortcut" ] && pass "Start menu entry: $shortcut" || fail "no Start menu entry Velunor.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velunor'
uninstall_entry() {
  wine reg query "$uninstall_key" /v DisplayName 2>/dev/null | tr -d '\r' | grep -o 'Velunor 1.0' ||
    wine reg query "${uninstall_key/Software/Software\\WOW6432Node}" /v DisplayName 2>/dev/null |
    tr -d '\r' | grep -o 'Velunor 1.0' || true
}
[ "$(uninstall_entry)" = "Velunor 1.0" ] && pass "uninstall entry: Velunor 1.0" || fail "no uninstall entry"

# 4. The installed window: it shows, and Alt+F4 (the system menu's Close, as
#    the close box) ends it with status 0.
wine "$program_dir/bin/velunor.exe" &
window_pid=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name '^Velunor 1\.0' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.2
done
if [ -n "$window" ]; then
  pass "the installed window shows"
  sleep 1
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key alt+F4
  for _ in $(seq 50); do kill -0 "$window_pid" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$window_pid" 2>/dev/null && { fail "Alt+F4 did not close the window"; kill "$window_pid"; }
else
  fail "the installed window did not show"
fi
status=0
wait "$window_pid" || status=$?
[ $status -eq 0 ] && pass "the window ends with status 0" || fail "the window ended with status $status"

# 5. Uninstalled silently: nothing of ours left.
wine "$program_dir/Uninstall.exe" /S
wineserver -w
for _ in $(seq 50); do [ -d "$program_dir" ] || break; sleep 0.2; done
[ ! -e "$program_dir" ] && pass "the program folder is gone" || fail "left: $(find "$program_dir")"
[ -z "$(cd "$WINEPREFIX/drive_c" && find . -iname 'Velunor*')" ] && pass "no file of ours left" ||
  fail "left: $(cd "$WINEPREFIX/drive_c" && find . -iname 'Velunor*')"
[ -z "$(uninstall_entry)" ] && pass "the uninstall entry is gone" || fail "the uninstall entry is left"

summary
