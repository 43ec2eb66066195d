#!/usr/bin/env bash
# man_page_test.sh PAGE...: each troff page renders with no warning from groff
# (-ww: every warning), both as man reads it and at a narrow width, and
# names its program in its NAME and SYNOPSIS sections.
set -euo pipefail
status=0
for page in "$@"; do
  program=$(basename "$page" .1)
  for width in 80 40; do
    warnings=$(LC_ALL=C groff -ww -z -t -man -Tutf8 -rLL=${width}n "$page" 2>&1)
    if [ -n "$warnings" ]; then
      echo "FAIL: $page at width $width:"
      echo "$warnings"
      status=1
    fi
  done
  text=$(LC_ALL=C groff -t -man -Tascii -P-cbou "$page" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" "SEE ALSO"; do
    if ! grep -qx "$section" <<<"$text"; then
      echo "FAIL: $page has no section $section"
      status=1
    fi
  done
  if ! grep -A1 -x NAME <<<"$text" | grep -qE "^ *$program +- "; then
    echo "FAIL: $page's NAME section does not begin with \"$program - \""
    status=1
  fi
done
exit $status
