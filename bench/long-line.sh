#!/usr/bin/env bash
# velunor-convert on lines far longer than its input blocks: 1,000 short
# values, then one line of SIZE bytes, then one more value, piped in. For each
# kind of long line (a number of SIZE digits, 1.777...; SIZE bytes of NUL, not
# a number) the wall-clock seconds and the peak resident memory of the
# default mode and of --exact, which holds each line whole. The default mode
# keeps a line that spans blocks as its number's summary, so its peak stays
# the same whatever SIZE is.
# Usage: bench/long-line.sh [SIZE_MB]   (after a default build; default 1000)
set -euo pipefail
cd "$(dirname "$0")/.."
size_mb="${1:-1000}"
program=build/default/src/velunor-convert
cmake --build build/default --target velunor-convert >/dev/null
export LC_ALL=C

# The input, made on the fly: KIND is "number" or "nul".
input() {
  seq 1000
  if [ "$1" = number ]; then
    printf 1.
    head -c "$((size_mb * 1000000))" /dev/zero | tr '\0' 7
  else
    head -c "$((size_mb * 1000000))" /dev/zero
  fi
  printf '\n7\n'
}

printf '%-8s %-8s %10s %14s %s\n' line mode seconds "peak KiB" status
for kind in number nul; do
  for mode in default exact; do
    args=(Celsius Fahrenheit)
    [ "$mode" = exact ] && args=(--exact Celsius Fahrenheit)
    report=$(mktemp)
    set +e
    input "$kind" | /usr/bin/time -f '%e %M' -o "$report" "$program" "${args[@]}" >/dev/null 2>&1
    status=${PIPESTATUS[1]}
    set -e
    read -r seconds peak < <(tail -n 1 "$report")  # after time's note of a failed status
    rm -f "$report"
    printf '%-8s %-8s %10s %14s %s\n' "$kind" "$mode" "$seconds" "$peak" "$status"
  done
done
