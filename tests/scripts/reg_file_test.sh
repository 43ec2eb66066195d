#!/usr/bin/env bash
# reg_file_set (scripts/lib/common.sh), which writes the test prefixes'
# settings into their registry files before Wine runs in them: each value
# lands in its own key whatever the case it is named in, replaces the one of
# its name there (a long value with all its lines), and leaves the other
# keys and values, and the file's mode, as they were; a key that is not
# there is added; a file that is not there is an error.
# Usage: reg_file_test.sh
set -euo pipefail
. "$(dirname "$0")/../../scripts/lib/common.sh"
work=$(mktemp -d)
at_exit "rm -rf '$work'"
file=$work/user.reg

# A file as Wine writes one, the keys with a time and a comment line each.
cat >"$file" <<'REG'
WINE REGISTRY Version 2
;; All keys relative to REGISTRY\\User\\S-1-5-21-0-0-0-1000

#arch=win64

[Control Panel\\Desktop] 1799093481
#time=1dd9c87c4222f6e
"ActiveWndTrackTimeout"=dword:00000000
"UserPreferencesMask"=hex:10,00,02,80,\
  10,00,00,00
"WheelScrollLines"="3"

[Control Panel\\Desktop\\Colors] 1799093481
#time=1dd9c87c4222f6f
"LogPixels"=dword:00000060

[Software\\Wine\\Fonts] 1799093478
#time=1dd9c87c2886b64
"Codepages"="1252,437"
"LogPixels"=dword:00000060
REG
chmod 640 "$file"

# A value added to a key, after its comment line; the key named in another
# case than the file's.
reg_file_set "$file" 'control panel\DESKTOP' LogPixels dword:00000090
# A long value replaced with all its lines.
reg_file_set "$file" 'Control Panel\Desktop' userpreferencesmask hex:90,12
# Keys that are not there, one below another that is not either.
reg_file_set "$file" 'Software\Wine\Explorer' Desktop '"Default"'
reg_file_set "$file" 'Software\Wine\Explorer\Desktops' Default '"1024x768"'
# Written twice, the value is there once, as the second wrote it.
reg_file_set "$file" 'Software\Wine\Explorer\Desktops' Default '"800x600"'

expected=$(
  cat <<'REG'
WINE REGISTRY Version 2
;; All keys relative to REGISTRY\\User\\S-1-5-21-0-0-0-1000

#arch=win64

[Control Panel\\Desktop] 1799093481
#time=1dd9c87c4222f6e
"userpreferencesmask"=hex:90,12
"LogPixels"=dword:00000090
"ActiveWndTrackTimeout"=dword:00000000
"WheelScrollLines"="3"

[Control Panel\\Desktop\\Colors] 1799093481
#time=1dd9c87c4222f6f
"LogPixels"=dword:00000060

[Software\\Wine\\Fonts] 1799093478
#time=1dd9c87c2886b64
"Codepages"="1252,437"
"LogPixels"=dword:00000060

[Software\\Wine\\Explorer]
"Desktop"="Default"

[Software\\Wine\\Explorer\\Desktops]
"Default"="800x600"
REG
)
if [ "$(cat "$file")" = "$expected" ]; then
  pass "the values are written into their keys and nothing else changes"
else
  fail "the file written is not the one expected:"
  diff <(echo "$expected") "$file" || true
fi
[ "$(stat -c %a "$file")" = 640 ] && pass "the file keeps its mode" ||
  fail "the file's mode is now $(stat -c %a "$file")"
[ -z "$(find "$work" -name 'user.reg.*')" ] && pass "no file of the edit is left beside it" ||
  fail "left beside it: $(find "$work" -name 'user.reg.*')"

if reg_file_set "$work/absent.reg" 'Control Panel\Desktop' LogPixels dword:00000090 2>"$work/error"; then
  fail "a file that is not there was edited"
elif grep -q "could not edit the registry file $work/absent.reg" "$work/error" && [ ! -e "$work/absent.reg" ]; then
  pass "a file that is not there: an error that names it, and no file made"
else
  fail "a file that is not there: the error [$(cat "$work/error")]"
fi
summary
