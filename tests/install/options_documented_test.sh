#!/usr/bin/env bash
# options_documented_test.sh VELUNOR_CONVERT MAN_PAGE COMPLETION_SCRIPT
# Every option and exit status that "velunor-convert --help" names is
# described in the manual page, and every option is completed by the
# completion script.
set -euo pipefail
program=$1 page=$2 completion=$3
help=$("$program" --help)
man_text=$(LC_ALL=C groff -t -man -Tascii -P-cbou "$page" 2>/dev/null)
options=$(grep -oE '^  --[a-z-]*' <<<"$help" | sed 's/^ *//')
if [ -z "$options" ]; then
  echo "FAIL: no option found in --help"
  exit 1
fi
statuses=$(grep -oE '[0-9]+ (when|for)' <<<"$help" | cut -d' ' -f1)
if [ -z "$statuses" ]; then
  echo "FAIL: no exit status found in --help"
  exit 1
fi
# The section of the rendered page from its heading to the next heading.
section() { awk -v h="$1" '$0 == h {on = 1; next} /^[A-Z]/ {on = 0} on' <<<"$man_text"; }

status=0
for option in $options; do
  if ! section OPTIONS | grep -qE "^ +$option( |$)"; then
    echo "FAIL: the manual page's OPTIONS do not describe $option"
    status=1
  fi
  if ! grep -qE -- "(^|[ '])$option( |'|$)" "$completion"; then
    echo "FAIL: the completion does not offer $option"
    status=1
  fi
done
for code in $statuses; do
  if ! section "EXIT STATUS" | grep -qE "^ +$code +[A-Z]"; then
    echo "FAIL: the manual page's EXIT STATUS does not describe $code"
    status=1
  fi
done
[ $status -eq 0 ] && echo "options:" $options "; exit statuses:" $statuses
exit $status
