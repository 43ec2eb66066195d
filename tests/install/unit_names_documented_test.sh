#!/usr/bin/env bash
# unit_names_documented_test.sh VELUNOR_CONVERT MAN_PAGE COMPLETION_SCRIPT
# The units' names agree wherever they are shown: the manual page's UNIT
# NAMES lists what "velunor-convert --list" lists, unit by unit and name by
# name; the names --help gives as examples are names, and its refused ones
# refused; the completion offers every name for its own text, never a
# refused one, and after a value and any name of a unit the captions of its
# category and the connector "to".
set -uo pipefail
program=$1 page=$2 completion=$3
export LC_ALL=C.UTF-8  # "°", "²" one character each, whatever the caller's locale
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

listed=$("$program" --list) || fail "--list failed"

# Both as lines "Heading|Caption|names" (a category's units) and
# "Heading|name|units" (the refused names).
from_list() {
  awk '/^$/ {next}
       !/^  / {sub(/:$/, ""); heading = $0; next}
       {sub(/^  /, ""); i = index($0, ": "); print heading "|" substr($0, 1, i - 1) "|" substr($0, i + 2)}' <<<"$listed"
}
# The page as man shows it, on lines long enough that no paragraph wraps:
# headings at 3 blanks, captions and refused names at 7, their names at 9.
from_page() {
  groff -t -man -Tutf8 -P-cbou -rLL=2000n "$page" 2>/dev/null |
    awk '/^[A-Z]/ {on = ($0 == "UNIT NAMES"); next}
         !on {next}
         /^   [^ ]/ {sub(/^ +/, ""); heading = $0; next}
         /^       [^ ]/ {sub(/^ +/, ""); tag = $0; next}
         /^         [^ ]/ && tag != "" {sub(/^ +/, ""); print heading "|" tag "|" $0; tag = ""}'
}
if ! diff <(from_list) <(from_page); then
  fail "the manual page's UNIT NAMES (>) differ from --list (<)"
fi

# Every name of --list, one a line, with its category; then the refused ones.
names=$(awk -F'|' '$1 != "Refused as ambiguous" {
          print $1 "|" $2; n = split($3, a, ", "); for (i = 1; i <= n; i++) print $1 "|" a[i]}' \
          <(from_list))
refused=$(awk -F'|' '$1 == "Refused as ambiguous" {print $2}' <(from_list))
[ -n "$refused" ] || fail "--list lists no refused names"

# --help: "(names such as a, b)" and "(refused names such as c, d)".
help=$("$program" --help | tr '\n' ' ')
examples() { grep -oE "\\($1 such as [^)]*\\)" <<<"$help" | sed -E "s/^\\($1 such as //; s/\\)$//; s/ +/ /g" | sed 's/, /\n/g'; }
[ -n "$(examples names)" ] || fail "--help gives no example names"
while IFS= read -r name; do
  grep -qixF -- "$name" <(cut -d'|' -f2 <<<"$names") || fail "--help gives \"$name\", which --list does not"
done < <(examples names)
[ -n "$(examples 'refused names')" ] || fail "--help gives no refused names"
while IFS= read -r name; do
  grep -qxF -- "$name" <<<"$refused" || fail "--help refuses \"$name\", which --list does not"
done < <(examples 'refused names')

# The completion, called as bash does on Tab.
if ! source /usr/share/bash-completion/bash_completion; then
  echo "FAIL: bash-completion is not installed"
  exit 1
fi
source "$completion"
PATH="$(dirname "$program"):$PATH"
complete_words() {  # the words before the cursor, the last one being completed
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _velunor_convert velunor-convert "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}"
}
while IFS='|' read -r category name; do
  # Inside an opened quote, the replies are the names as they are.
  grep -qxF -- "$name" <(complete_words velunor-convert "\"$name") ||
    fail "the completion does not offer \"$name\" for its own text"
  # After a value and it, the captions of its category, each once, and the
  # connector "to".
  want=$({ awk -F'|' -v c="$category" '$1 == c {print $2}' <(from_list); echo to; } | sort)
  got=$(complete_words velunor-convert 1 "$name" "\"" | sort)
  [ "$got" == "$want" ] || fail "after \"$name\" the completion offers [$got], not [$want]"
done <<<"$names"
while IFS= read -r name; do
  if grep -qxF -- "$name" <(complete_words velunor-convert "\"$name"); then
    fail "the completion offers the refused name \"$name\""
  fi
done <<<"$refused"

[ $status -eq 0 ] && echo "$(wc -l <<<"$names") names and $(wc -l <<<"$refused") refused ones agree"
exit $status
