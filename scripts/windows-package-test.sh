#!/usr/bin/env bash
# Builds the Windows installer and ZIP from the mingw preset, and a second
# installer of a later version from the same build; then, in a Wine prefix of
# its own on a virtual X display of its own, for the current user and then
# for all users: installs silently, checks the files, the Start menu entry,
# the entry in Apps & features and the PATH entry (a new process finds
# velunor-convert), runs both programs from where they were installed,
# installs again over itself and the later version over the earlier (one
# entry left), uninstalls and checks that nothing of ours is left while the
# PATH's other entries stay. For the current user also with a PATH too long
# for the installer to edit (left as it was) and without the PATH option.
# An upgrade leaves the uninstaller it finds unrun. The folder given with
# /D=: one with ";" refused, and for all users one outside Program Files.
# Over Velunor installed in the other scope, both orders: silently beside
# it, with /RemoveOther without it, and by the pages as answered.
# Usage: scripts/windows-package-test.sh (after scripts/test.sh mingw)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. scripts/lib/common.sh
install_packages g++-mingw-w64-x86-64-posix wine wine64 googletest nsis unzip xdotool strip-nondeterminism icoutils
start_xvfb

# 1. The packages: 1.0, and 1.1 made by cpack from the same files.
cmake --preset mingw >/dev/null
cmake --build --preset mingw --parallel "$(nproc)" --target velunor velunor-convert
package_dir=$root/build/mingw/package
rm -rf "$package_dir"
(cd build/mingw && cpack -B "$package_dir" >/dev/null &&
  cpack -G NSIS -D CPACK_PACKAGE_VERSION=1.1 -B "$package_dir/later" >/dev/null)
installer=$package_dir/velunor-1.0-win64.exe
later_installer=$package_dir/later/velunor-1.1-win64.exe
zip=$package_dir/velunor-1.0-win64.zip
[ -f "$installer" ] && pass "installer: $(stat -c %s "$installer") bytes" || fail "no $installer"
[ -f "$later_installer" ] && pass "later installer: $later_installer" || fail "no $later_installer"
[ -f "$zip" ] && pass "ZIP: $(stat -c %s "$zip") bytes" || fail "no $zip"
listing=$(unzip -Z1 "$zip" | grep -v '/$' | sort | tr '\n' ' ')
[ "$listing" = "velunor-1.0-win64/README.txt velunor-1.0-win64/bin/velunor-convert.exe velunor-1.0-win64/bin/velunor.exe " ] &&
  pass "the ZIP holds the two programs and the read-me" || fail "the ZIP holds: $listing"
readme=$(unzip -p "$zip" velunor-1.0-win64/README.txt)
[[ "$readme" == "Velunor 1.0 for Windows"$'\r\n'* ]] && [[ "$readme" == *"velunor-convert 3 ft to m"* ]] &&
  pass "the read-me names the version and shows the command" || fail "the read-me: $readme"
# The version resources of the installer and of both programs as packaged,
# each naming the publisher as the entry in Apps & features does (below).
version_strings() { wrestool -x --raw --type=16 "$1" 2>/dev/null | strings -el | paste -sd '|'; }
unzipped=$(mktemp -d)
at_exit "rm -rf '$unzipped'"
unzip -q "$zip" -d "$unzipped"
for file in "$installer" "$unzipped"/velunor-1.0-win64/bin/*.exe; do
  strings=$(version_strings "$file")
  [[ "|$strings|" == *"|CompanyName|The Velunor developers|"* ]] &&
    [[ "|$strings|" == *"|ProductName|Velunor|"* ]] &&
    pass "$(basename "$file") carries its version resource, by The Velunor developers" ||
    fail "$(basename "$file")'s version resource: [$strings]"
done

# Both programs as packaged (stripped), hardened (VELUNOR_HARDENING): an
# image at a random address anywhere in 64 bits whose data cannot run, and
# the stack protector linked in.
for file in "$unzipped"/velunor-1.0-win64/bin/*.exe; do
  report=$(bash scripts/lib/hardening-check.sh "$file") &&
    pass "$(basename "$file") is hardened:" $(sed -n 's/^ok: [^:]*: //p' <<<"$report" | paste -sd ';') ||
    fail "$(basename "$file") is not hardened: $(grep '^FAIL' <<<"$report" | paste -sd ';')"
done

# 2. A prefix of its own, as a new user's, and where its folders are.
export WINEPREFIX=$root/build/mingw/wine-install WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
make_wine_prefix "$WINEPREFIX" 96 windows
at_exit 'wineserver -k 2>/dev/null'
before=$(mktemp)
after=$(mktemp)
at_exit "rm -f '$before' '$after'"
# An uninstaller planted where an installed version's is (by any program the
# user ran, for a per-user install): run, it leaves a mark.
planted_dir=$(mktemp -d)
at_exit "rm -rf '$planted_dir'"
cat >"$planted_dir/planted.nsi" <<'NSI'
Target amd64-unicode
OutFile planted.exe
SilentInstall silent
RequestExecutionLevel user
Section
  FileOpen $0 "C:\planted-uninstaller-ran" w
  FileClose $0
SectionEnd
NSI
(cd "$planted_dir" && makensis -V1 planted.nsi >/dev/null)
planted=$planted_dir/planted.exe
planted_mark=$WINEPREFIX/drive_c/planted-uninstaller-ran
(cd "$WINEPREFIX/drive_c" && find . | sort) >"$before"
# Wine's own programs (cmd, winepath, reg, wineserver) run as steps tried
# again after a failure, which is shown (wine_step, scripts/lib/common.sh).
win_echo() { wine_step wine cmd /c echo "%$1%" | tr -d '\r'; }
local_app_data=$(win_echo LOCALAPPDATA)
user_programs="$(win_echo APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs"
common_programs="$(win_echo ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs"
uninstall_subkey='Software\Microsoft\Windows\CurrentVersion\Uninstall'
system_environment='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
unix_path() { wine_step winepath -u "$1" | tr -d '\r'; }

# The value NAME of the registry key KEY, as "reg query" shows it.
reg_value() {
  wine_step -a wine reg query "$1" /v "$2" | tr -d '\r' |
    sed -n "s/^    $2    REG_[A-Z_]*    //p" || true
}
# How many keys under the uninstall key of HIVE name Velunor.
entries() {
  wine_step -a wine reg query "$1\\$uninstall_subkey" /s | tr -d '\r' |
    grep -c '^    DisplayName    REG_SZ    Velunor' || true
}
# Runs the QuietUninstallString of the uninstall key KEY ("path" /S).
uninstall_quietly() {
  local quiet uninstaller
  quiet=$(reg_value "$1" QuietUninstallString)
  uninstaller=${quiet%\" /S}
  uninstaller=${uninstaller#\"}
  if [ -z "$quiet" ]; then
    fail "no QuietUninstallString in $1"
    return
  fi
  wine "$(unix_path "$uninstaller")" /S || fail "\"$quiet\" ended with status $?"
  wine_step wineserver -w
}
# Runs the installer INSTALLER with the switches SWITCH... and waits for it.
install_quietly() {
  wine "$@" || fail "$(basename "$1") ${*:2} ended with status $?"
  wine_step wineserver -w
}

# The scope's checks: SCOPE is CurrentUser or AllUsers, PATH_KEY the
# registry key of its PATH, OTHER_PATH_KEY the other scope's. An earlier installation must not be there.
scope_test() {
  local scope=$1 path_key=$2 other_path_key=$3
  local hive other_hive dir other_dir start_menu other_start_menu key
  if [ "$scope" = CurrentUser ]; then
    hive=HKCU other_hive=HKLM dir="$local_app_data\\Programs\\Velunor"
    other_dir='C:\Program Files\Velunor'
    start_menu=$user_programs other_start_menu=$common_programs
  else
    hive=HKLM other_hive=HKCU dir='C:\Program Files\Velunor'
    other_dir="$local_app_data\\Programs\\Velunor"
    start_menu=$common_programs other_start_menu=$user_programs
  fi
  key="$hive\\$uninstall_subkey\\Velunor"
  local program_dir bin="$dir\\bin" path_before
  program_dir=$(unix_path "$dir")
  path_before=$(reg_value "$path_key" Path)
  local other_path
  other_path=$(reg_value "$other_path_key" Path)

  # Installed silently: files, Start menu, nothing in the other scope.
  # Without a switch it installs for the current user.
  if [ "$scope" = CurrentUser ]; then install_quietly "$installer" /S; else install_quietly "$installer" /S /AllUsers; fi
  for file in bin/velunor.exe bin/velunor-convert.exe Uninstall.exe; do
    [ -f "$program_dir/$file" ] && pass "$scope: installed $dir\\${file//\//\\}" || fail "$scope: no $program_dir/$file"
  done
  [ -f "$(unix_path "$start_menu\\Velunor.lnk")" ] && pass "$scope: Start menu entry in $start_menu" ||
    fail "$scope: no Velunor.lnk in $start_menu"
  [ ! -e "$(unix_path "$other_start_menu\\Velunor.lnk")" ] && [ ! -e "$(unix_path "$other_dir")" ] &&
    pass "$scope: no Start menu entry or folder of the other scope" ||
    fail "$scope: a Start menu entry or $other_dir of the other scope"
  [ "$(entries "$other_hive")" = 0 ] && pass "$scope: no entry in $other_hive" ||
    fail "$scope: an uninstall entry in $other_hive"
  local out
  out=$(wine "$program_dir/bin/velunor-convert.exe" 3 "Square Feet" "Square Centimeters" | tr -d '\r') || true
  [ "$out" = 2787.0912 ] && pass "$scope: the installed velunor-convert: $out" ||
    fail "$scope: the installed velunor-convert wrote \"$out\", not 2787.0912"

  # The entry in Apps & features.
  local entry
  entry=$(wine_step -a wine reg query "$key" | tr -d '\r') || true
  field() { sed -n "s/^    $1    REG_[A-Z_]*    //p" <<<"$entry"; }
  local name expected
  for name in DisplayName DisplayVersion Publisher URLInfoAbout InstallLocation DisplayIcon \
    UninstallString QuietUninstallString NoModify NoRepair; do
    case $name in
      DisplayName) expected=Velunor ;;
      DisplayVersion) expected=1.0 ;;
      Publisher) expected="The Velunor developers" ;;
      URLInfoAbout) expected=https://velunor.example.org ;;
      InstallLocation) expected=$dir ;;
      DisplayIcon) expected="$dir\\bin\\velunor.exe" ;;
      UninstallString) expected="\"$dir\\Uninstall.exe\"" ;;
      QuietUninstallString) expected="\"$dir\\Uninstall.exe\" /S" ;;
      NoModify | NoRepair) expected=0x1 ;;
    esac
    [ "$(field "$name")" = "$expected" ] && pass "$scope: $hive entry $name: $expected" ||
      fail "$scope: $hive entry $name is \"$(field "$name")\", not \"$expected\""
  done
  [ -f "$(unix_path "$(field DisplayIcon)")" ] && pass "$scope: the icon's file is there" ||
    fail "$scope: no file $(field DisplayIcon)"
  local size=$(($(field EstimatedSize) + 0)) bytes
  bytes=$(find "$program_dir" -type f -printf '%s\n' | awk '{ n += $1 } END { print n }')
  [ "$size" -gt 0 ] && [ $((size - bytes / 1024)) -ge -2 ] && [ $((size - bytes / 1024)) -le 2 ] &&
    pass "$scope: EstimatedSize $size KB for $bytes bytes" ||
    fail "$scope: EstimatedSize $size KB for $bytes bytes"

  # The PATH: the folder appended to what was there, and a new process
  # started after the install finds velunor-convert through it.
  local path_expected="${path_before:+$path_before;}$bin"
  [ "$(reg_value "$path_key" Path)" = "$path_expected" ] && pass "$scope: PATH is $path_expected" ||
    fail "$scope: PATH is \"$(reg_value "$path_key" Path)\", not \"$path_expected\""
  [ "$(reg_value "$other_path_key" Path)" = "$other_path" ] && pass "$scope: the other scope's PATH is as before" ||
    fail "$scope: the other scope's PATH is now \"$(reg_value "$other_path_key" Path)\""
  out=$(cd / && wine cmd /c velunor-convert 1 ft m 2>/dev/null | tr -d '\r') || true
  [ "$out" = 0.3048 ] && pass "$scope: a new process finds velunor-convert on the PATH: $out" ||
    fail "$scope: \"velunor-convert 1 ft m\" through the PATH wrote \"$out\""

  # Installed again over itself (without the PATH option), then the later
  # version over the earlier one, its program replaced: one entry each time.
  install_quietly "$installer" /S "/$scope" /NoPath
  [ "$(entries "$hive")" = 1 ] && pass "$scope: installed again: one entry" ||
    fail "$scope: installed again: $(entries "$hive") entries"
  [ "$(reg_value "$path_key" Path)" = "$path_before" ] && pass "$scope: with /NoPath the PATH is as before" ||
    fail "$scope: with /NoPath the PATH is \"$(reg_value "$path_key" Path)\""
  echo "an earlier program" >"$program_dir/bin/velunor-convert.exe"
  cp "$planted" "$program_dir/Uninstall.exe"
  rm -f "$planted_mark"
  # An upgrade without a switch stays where it is installed.
  if [ "$scope" = CurrentUser ]; then
    install_quietly "$later_installer" /S /CurrentUser
  else
    install_quietly "$later_installer" /S
  fi
  [ "$(entries "$hive")" = 1 ] && [ "$(reg_value "$key" DisplayVersion)" = 1.1 ] &&
    pass "$scope: 1.1 over 1.0: one entry, DisplayVersion 1.1" ||
    fail "$scope: 1.1 over 1.0: $(entries "$hive") entries, DisplayVersion $(reg_value "$key" DisplayVersion)"
  [ "$(entries "$other_hive")" = 0 ] && [ ! -e "$(unix_path "$other_dir")" ] &&
    pass "$scope: the upgrade stayed in its scope" || fail "$scope: the upgrade went to the other scope"
  [ ! -e "$planted_mark" ] && pass "$scope: the upgrade did not run the uninstaller it found" ||
    fail "$scope: the upgrade ran the uninstaller it found in $dir"
  out=$(wine "$program_dir/bin/velunor-convert.exe" 1 ft m | tr -d '\r') || true
  [ "$out" = 0.3048 ] && pass "$scope: the upgrade replaced the program" ||
    fail "$scope: after the upgrade velunor-convert wrote \"$out\""
  [ "$(reg_value "$path_key" Path)" = "$path_expected" ] && pass "$scope: after the upgrade PATH is $path_expected" ||
    fail "$scope: after the upgrade PATH is \"$(reg_value "$path_key" Path)\""

  if [ "$scope" = CurrentUser ]; then window_test "$program_dir"; fi

  # Uninstalled silently, as Apps & features does it: nothing of ours left,
  # the PATH as it was before.
  uninstall_quietly "$key"
  [ ! -e "$program_dir" ] && pass "$scope: the program folder is gone" || fail "$scope: left: $(find "$program_dir")"
  [ ! -e "$(unix_path "$start_menu\\Velunor.lnk")" ] && pass "$scope: the Start menu entry is gone" ||
    fail "$scope: the Start menu entry is left"
  [ "$(entries HKCU)$(entries HKLM)" = 00 ] && ! wine_step -a wine reg query "$key" >/dev/null &&
    pass "$scope: the uninstall entry is gone" || fail "$scope: the uninstall entry is left"
  [ "$(reg_value "$path_key" Path)" = "$path_before" ] && pass "$scope: PATH is as before: $path_before" ||
    fail "$scope: PATH is \"$(reg_value "$path_key" Path)\", not \"$path_before\""
  (cd "$WINEPREFIX/drive_c" && find . | sort) >"$after"
  [ -z "$(comm -13 "$before" "$after" | grep -i velunor)" ] && pass "$scope: no file of ours left" ||
    fail "$scope: left: $(comm -13 "$before" "$after" | grep -i velunor)"
}

# The first window whose title matches, looked for over 20 s; empty if none.
window_titled() {
  local window=""
  for _ in $(seq 100); do
    window=$(xdotool search --name "$1" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.2
  done
  echo "$window"
}

# Keys pressed in a window once it has settled, each given a moment.
press_in() {
  local window=$1 keys
  shift
  sleep 1
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  for keys in "$@"; do
    xdotool key "$keys"
    sleep 0.5
  done
}

# The installer started in the background ($installer_pid) ends within
# 10 s; one that does not is a failure, said with WHAT, and is stopped.
installer_ends() {
  local what=$1
  for _ in $(seq 50); do
    kill -0 "$installer_pid" 2>/dev/null || return 0
    sleep 0.2
  done
  fail "$what"
  kill "$installer_pid"
}

# The installed window: it shows, and Alt+F4 (the system menu's Close, as
# the close box) ends it with status 0.
window_test() {
  local program_dir=$1 window_pid window="" status=0
  wine "$program_dir/bin/velunor.exe" &
  window_pid=$!
  window=$(window_titled '^Velunor 1\.0')
  if [ -n "$window" ]; then
    pass "the installed window shows"
    press_in "$window" alt+F4
    for _ in $(seq 50); do kill -0 "$window_pid" 2>/dev/null || break; sleep 0.2; done
    kill -0 "$window_pid" 2>/dev/null && { fail "Alt+F4 did not close the window"; kill "$window_pid"; }
  else
    fail "the installed window did not show"
  fi
  wait "$window_pid" || status=$?
  [ $status -eq 0 ] && pass "the window ends with status 0" || fail "the window ended with status $status"
}

# 3. For the current user, another entry on the user's PATH before.
wine_step wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d 'C:\Tools' /f >/dev/null
scope_test CurrentUser 'HKCU\Environment' "$system_environment"

# 4. For the current user with a PATH the installer's strings (1024
#    characters with the last) cannot hold, and with one that they hold
#    but not with the folder added: installed and uninstalled, the PATH left
#    as it was.
for count in 100 76; do
  long_path="C:\\Tools$(printf ';C:\\Tools\\%s' $(seq 100 $((99 + count))))"
  wine_step wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$long_path" /f >/dev/null
  install_quietly "$installer" /S /CurrentUser
  [ "$(entries HKCU)" = 1 ] && [ "$(reg_value 'HKCU\Environment' Path)" = "$long_path" ] &&
    pass "installed with a PATH of ${#long_path} characters: PATH left as it was" ||
    fail "installed with a PATH of ${#long_path} characters: $(entries HKCU) entries, PATH $(reg_value 'HKCU\Environment' Path)"
  uninstall_quietly "HKCU\\$uninstall_subkey\\Velunor"
  [ "$(entries HKCU)" = 0 ] && [ "$(reg_value 'HKCU\Environment' Path)" = "$long_path" ] &&
    pass "uninstalled with a PATH of ${#long_path} characters: PATH left as it was" ||
    fail "uninstalled with a PATH of ${#long_path} characters: $(entries HKCU) entries, PATH changed"
done
wine_step wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d 'C:\Tools' /f >/dev/null

# 5. For all users: the system's PATH, as Wine made it, before.
scope_test AllUsers "$system_environment" 'HKCU\Environment'

# 6. The installer's pages, by keyboard: on the first, "Install for anyone
#    using this computer" (Shift+Tab to the choice, Up to it), then Enter on
#    the components, the folder and, when done, Close. Installed for all
#    users, where a silent install without a switch goes for the current user.
wine "$installer" &
installer_pid=$!
window=$(window_titled '^Velunor 1\.0 Setup')
if [ -n "$window" ]; then
  pass "the installer's window shows"
  press_in "$window" shift+Tab Up Return
  # The components' page: the caption as it is, no blank after it.
  sleep 1
  caption=$(xdotool getwindowname "$window" 2>/dev/null)
  [ "$caption" = "Velunor 1.0 Setup" ] && pass "the installer's caption: \"$caption\"" ||
    fail "the installer's caption: \"$caption\""
  press_in "$window" Return Return
  for _ in $(seq 100); do
    [ -n "$(reg_value "HKLM\\$uninstall_subkey\\Velunor" DisplayVersion)" ] && break
    sleep 0.2
  done
  xdotool key Return
  installer_ends "Close did not end the installer"
else
  fail "the installer's window did not show"
  kill "$installer_pid"
fi
wait "$installer_pid" || true
wine_step wineserver -w
location=$(reg_value "HKLM\\$uninstall_subkey\\Velunor" InstallLocation)
[ "$location" = 'C:\Program Files\Velunor' ] && [ "$(entries HKCU)" = 0 ] &&
  pass "chosen on its page: installed for all users in $location" ||
  fail "chosen on its page for all users: HKLM's InstallLocation \"$location\", $(entries HKCU) entries in HKCU"
# Uninstalled by its pages too: the caption as it is, then Enter on
# Uninstall and, when done, Close.
wine "$WINEPREFIX/drive_c/Program Files/Velunor/Uninstall.exe" &
window=$(window_titled '^Velunor 1\.0 Uninstall')
if [ -n "$window" ]; then
  sleep 1
  caption=$(xdotool getwindowname "$window" 2>/dev/null)
  [ "$caption" = "Velunor 1.0 Uninstall" ] && pass "the uninstaller's caption: \"$caption\"" ||
    fail "the uninstaller's caption: \"$caption\""
  press_in "$window" Return
  for _ in $(seq 100); do [ "$(entries HKLM)" = 0 ] && break; sleep 0.2; done
  xdotool key Return
else
  fail "the uninstaller's window did not show"
fi
wine_step wineserver -w
[ "$(entries HKLM)" = 0 ] || uninstall_quietly "HKLM\\$uninstall_subkey\\Velunor"
[ "$(entries HKLM)" = 0 ] && [ ! -e "$WINEPREFIX/drive_c/Program Files/Velunor" ] &&
  pass "and uninstalled" || fail "not uninstalled: $(entries HKLM) entries in HKLM"

# 7. The folder given with /D=, one row each: refused (status 2, nothing
#    of ours made, both PATHs as they were) where its name holds ";" or, for
#    all users, where it is not inside Program Files ("." and ".." resolved
#    first); else installed there, then uninstalled. Started through cmd, so
#    that a folder with spaces reaches the installer unquoted, as /D= wants.
cp "$installer" "$WINEPREFIX/drive_c/setup-under-test.exe"
ours() { (cd "$WINEPREFIX/drive_c" && find . -ipath '*velunor*' | sort); }
user_path=$(reg_value 'HKCU\Environment' Path)
system_path=$(reg_value "$system_environment" Path)
while IFS='|' read -r scope folder outcome; do
  read -ra words <<<"/D=$folder"
  status=0
  wine cmd /c 'C:\setup-under-test.exe' /S "/$scope" "${words[@]}" >/dev/null 2>&1 || status=$?
  wine_step wineserver -w
  if [ "$outcome" = refused ]; then
    [ $status -eq 2 ] && [ -z "$(ours)" ] && [ "$(entries HKCU)$(entries HKLM)" = 00 ] &&
      [ "$(reg_value 'HKCU\Environment' Path)" = "$user_path" ] &&
      [ "$(reg_value "$system_environment" Path)" = "$system_path" ] &&
      pass "/$scope /D=$folder: refused, nothing installed" ||
      fail "/$scope /D=$folder: status $status, $(entries HKCU)$(entries HKLM) entries, made: $(ours)"
  else
    [ "$scope" = AllUsers ] && hive=HKLM || hive=HKCU
    key="$hive\\$uninstall_subkey\\Velunor"
    location=$(reg_value "$key" InstallLocation)
    [ $status -eq 0 ] && [ "$location" = "$folder" ] &&
      [ -f "$(unix_path "$folder\\bin\\velunor-convert.exe")" ] &&
      pass "/$scope /D=$folder: installed there" ||
      fail "/$scope /D=$folder: status $status, InstallLocation \"$location\""
    [ -n "$location" ] && uninstall_quietly "$key"
    [ -z "$(ours)" ] && pass "/$scope /D=$folder: uninstalled" || fail "/$scope /D=$folder: left: $(ours)"
  fi
done <<'ROWS'
CurrentUser|C:\Velunor;Tools|refused
AllUsers|C:\Velunor;Tools|refused
AllUsers|C:\Program Files\Velunor;Tools|refused
AllUsers|C:\Velunor|refused
AllUsers|C:\Users\Public\Velunor|refused
AllUsers|C:\Program Files\..\Velunor|refused
AllUsers|C:\Program Files (x86)\..\Velunor|refused
AllUsers|C:\Program Files|refused
AllUsers|C:\Program Files Velunor|refused
AllUsers|c:\program files\Velunor Elsewhere|installed
AllUsers|C:\Program Files (x86)\Velunor|refused
CurrentUser|C:\Velunor|installed
ROWS

# 8. An upgrade into another folder for the current user: the earlier
#    folder and its PATH entry gone, removed by the installer itself.
wine_step wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d 'C:\Tools' /f >/dev/null
install_quietly "$installer" /S /CurrentUser
earlier_dir=$(unix_path "$local_app_data\\Programs\\Velunor")
cp "$planted" "$earlier_dir/Uninstall.exe"
rm -f "$planted_mark"
install_quietly "$later_installer" /S /CurrentUser '/D=C:\Velunor'
[ ! -e "$earlier_dir" ] && [ ! -e "$planted_mark" ] && [ -f "$WINEPREFIX/drive_c/Velunor/bin/velunor.exe" ] &&
  [ "$(reg_value 'HKCU\Environment' Path)" = 'C:\Tools;C:\Velunor\bin' ] && [ "$(entries HKCU)" = 1 ] &&
  pass "1.1 into C:\\Velunor over 1.0: the earlier folder and PATH entry gone, its uninstaller not run" ||
  fail "1.1 into C:\\Velunor over 1.0: left $(find "$earlier_dir" 2>/dev/null | tr '\n' ' '), PATH" \
    "$(reg_value 'HKCU\Environment' Path), $(entries HKCU) entries, $([ -e "$planted_mark" ] && echo "the planted uninstaller ran")"
uninstall_quietly "HKCU\\$uninstall_subkey\\Velunor"
[ -z "$(ours)" ] && [ "$(reg_value 'HKCU\Environment' Path)" = 'C:\Tools' ] && pass "and uninstalled" ||
  fail "not uninstalled: $(ours)"

# 9. Velunor installed in the other scope, in both orders, a row each: a
#    silent install keeps it and installs beside it (both entries, both
#    folders, both Start menu entries, a folder on each PATH); with
#    /RemoveOther it is removed first (its entry, folder, Start menu entry
#    and PATH entry gone): the one just for the user by the installer
#    itself, the uninstaller planted in its folder left unrun; the one for
#    all users by its own uninstaller. Then both uninstalled.
user_dir="$local_app_data\\Programs\\Velunor" system_dir='C:\Program Files\Velunor'
user_key="HKCU\\$uninstall_subkey\\Velunor" system_key="HKLM\\$uninstall_subkey\\Velunor"
user_path=$(reg_value 'HKCU\Environment' Path)
system_path=$(reg_value "$system_environment" Path)
# What is installed in a folder: "all" (both programs), "none" (no folder)
# or "part".
installed_in() {
  local dir
  dir=$(unix_path "$1")
  if [ -f "$dir/bin/velunor.exe" ] && [ -f "$dir/bin/velunor-convert.exe" ] && [ -f "$dir/Uninstall.exe" ]; then
    echo all
  elif [ ! -e "$dir" ]; then echo none; else echo part; fi
}
menu_entry() { [ -f "$(unix_path "$1\\Velunor.lnk")" ] && echo yes || echo no; }
# Both scopes in one line: entries, folders, Start menu entries, PATHs.
both_scopes() {
  echo "entries HKCU $(entries HKCU) HKLM $(entries HKLM);" \
    "folders $(installed_in "$user_dir") $(installed_in "$system_dir");" \
    "Start menu $(menu_entry "$user_programs") $(menu_entry "$common_programs");" \
    "user PATH $(reg_value 'HKCU\Environment' Path); system PATH $(reg_value "$system_environment" Path)"
}
# The line both_scopes shows with Velunor just for the user (USER: 1 or 0)
# and for all users (SYSTEM).
scopes_line() {
  local folder=(none all) menu=(no yes)
  echo "entries HKCU $1 HKLM $2;" "folders ${folder[$1]} ${folder[$2]};" "Start menu ${menu[$1]} ${menu[$2]};" \
    "user PATH ${user_path}$([ "$1" = 1 ] && echo ";$user_dir\\bin"); system PATH ${system_path}$([ "$2" = 1 ] && echo ";$system_dir\\bin")"
}
# Uninstalls whatever is installed, and checks that nothing is left.
uninstall_both() {
  [ "$(entries HKCU)" = 0 ] || uninstall_quietly "$user_key"
  [ "$(entries HKLM)" = 0 ] || uninstall_quietly "$system_key"
  if [ "$(both_scopes)" = "$(scopes_line 0 0)" ] && [ -z "$(ours)" ]; then
    pass "$1: both uninstalled"
    return
  fi
  fail "$1: after uninstalling: $(both_scopes); left: $(ours)"
  # The next row starts from nothing all the same.
  wine_step -a wine reg delete "$user_key" /f >/dev/null || true
  wine_step -a wine reg delete "$system_key" /f >/dev/null || true
  wine_step wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$user_path" /f >/dev/null
  wine_step wine reg add "$system_environment" /v Path /t REG_EXPAND_SZ /d "$system_path" /f >/dev/null
  rm -rf "$(unix_path "$user_dir")" "$(unix_path "$system_dir")" "$(unix_path 'C:\Velunor')" \
    "$(unix_path "$user_programs\\Velunor.lnk")" "$(unix_path "$common_programs\\Velunor.lnk")"
  wine_step wineserver -w
}
while IFS='|' read -r first second expected; do
  row="$first, then $second"
  install_quietly "$installer" /S "/$first"
  [ "$(both_scopes)" = "$(scopes_line $([ "$first" = CurrentUser ] && echo 1 0 || echo 0 1))" ] ||
    fail "$row: after /$first: $(both_scopes)"
  rm -f "$planted_mark"
  planted_here=""
  if [ "$first" = CurrentUser ] && [[ "$second" == *RemoveOther* ]]; then
    cp "$planted" "$(unix_path "$user_dir")/Uninstall.exe"
    planted_here=yes
  fi
  read -ra switches <<<"$second"
  install_quietly "$installer" /S "${switches[@]}"
  [ "$(both_scopes)" = "$(scopes_line $expected)" ] && pass "$row: $(both_scopes)" ||
    fail "$row: $(both_scopes), not $(scopes_line $expected)"
  if [ -n "$planted_here" ]; then
    [ ! -e "$planted_mark" ] && pass "$row: the uninstaller planted in $user_dir not run" ||
      fail "$row: the uninstaller planted in $user_dir ran"
  fi
  uninstall_both "$row"
done <<'ROWS'
CurrentUser|/AllUsers|1 1
CurrentUser|/AllUsers /RemoveOther|0 1
AllUsers|/CurrentUser|1 1
AllUsers|/CurrentUser /RemoveOther|1 0
ROWS

# For all users, then just for the user into the same folder (through cmd,
# as in 7): the one for all users removed first, whatever the switches, so
# that no two entries share the folder.
install_quietly "$installer" /S /AllUsers
read -ra words <<<"/D=$system_dir"
status=0
wine cmd /c 'C:\setup-under-test.exe' /S /CurrentUser "${words[@]}" >/dev/null 2>&1 || status=$?
wine_step wineserver -w
shared="status $status; entries HKCU $(entries HKCU) HKLM $(entries HKLM); InstallLocation $(reg_value "$user_key" InstallLocation);"
shared+=" programs $(installed_in "$system_dir"); Start menu $(menu_entry "$user_programs") $(menu_entry "$common_programs");"
shared+=" user PATH $(reg_value 'HKCU\Environment' Path); system PATH $(reg_value "$system_environment" Path)"
expected="status 0; entries HKCU 1 HKLM 0; InstallLocation $system_dir; programs all; Start menu yes no;"
expected+=" user PATH $user_path;$system_dir\\bin; system PATH $system_path"
[ "$shared" = "$expected" ] && pass "just for the user into the folder of the one for all users: $shared" ||
  fail "just for the user into the folder of the one for all users: $shared, not $expected"
uninstall_both "just for the user into the folder of the one for all users"

# 10. The same by the pages: installed just for the user, then for anyone
#     (as in 6), the question answered Yes ("y"): the one just for the user
#     removed; and answered No ("n"): installed beside it.
# A window titled "Velunor 1.0 Setup" other than the installer's own (its
# question), looked for over 20 s; empty if none.
question_of() {
  local window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Velunor 1\.0 Setup$' 2>/dev/null | grep -vx "$1" | head -1) &&
      [ -n "$window" ] && break
    sleep 0.2
  done
  echo "$window"
}
for answer in y n; do
  [ $answer = y ] && expected="0 1" || expected="1 1"
  row="just for the user, then for anyone by the pages, answered \"$answer\""
  install_quietly "$installer" /S /CurrentUser
  wine "$installer" &
  installer_pid=$!
  window=$(window_titled '^Velunor 1\.0 Setup')
  if [ -n "$window" ]; then
    press_in "$window" shift+Tab Up Return
    press_in "$window" Return Return
    question=$(question_of "$window")
    if [ -n "$question" ]; then
      pass "$row: the installer asks"
      press_in "$question" "$answer"
      for _ in $(seq 100); do
        [ -n "$(reg_value "$system_key" DisplayVersion)" ] && break
        sleep 0.2
      done
      press_in "$window" Return
    else
      fail "$row: the installer did not ask"
    fi
    installer_ends "$row: the installer did not end"
  else
    fail "$row: the installer's window did not show"
    kill "$installer_pid"
  fi
  wait "$installer_pid" || true
  wine_step wineserver -w
  [ "$(both_scopes)" = "$(scopes_line $expected)" ] && pass "$row: $(both_scopes)" ||
    fail "$row: $(both_scopes), not $(scopes_line $expected)"
  uninstall_both "$row"
done

summary
