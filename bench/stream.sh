#!/usr/bin/env bash
# velunor-convert on a stream: 2,000,000 random values through
# "velunor-convert Celsius Fahrenheit" against awk doing the same arithmetic
# in doubles on the same file, alternating runs, medians; then values per
# second for a few pairs and --round-trip, and the peak resident memory of a
# 10^7-line stream.
# Usage: bench/stream.sh [RUNS]   (after a default build)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-7}"
program=build/default/src/velunor-convert
cmake --build build/default --target velunor-convert >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
values="$work/values.txt"
awk 'BEGIN { srand(20261215); for (i = 0; i < 2000000; i++) printf "%.6g\n", rand() * 600 - 300 }' >"$values"

# Prints the wall-clock seconds of a command reading $values, output discarded.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" <"$values" >/dev/null
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.3f\n", ns / 1e9 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

ours=() theirs=()
for ((k = 0; k < runs; k++)); do
  ours+=("$(seconds "$program" Celsius Fahrenheit)")
  theirs+=("$(seconds awk '{printf "%.15G\n", $1*1.8+32}')")
done
o=$(printf '%s\n' "${ours[@]}" | median)
a=$(printf '%s\n' "${theirs[@]}" | median)
echo "2,000,000 values, Celsius to Fahrenheit, median of $runs:"
echo "  velunor-convert $o s   awk $a s   ratio $(awk -v o="$o" -v a="$a" 'BEGIN { printf "%.2f", o / a }')"

echo "Values per second (median of 3):"
for pair in "Celsius Fahrenheit" "Feet Inches" "Square Feet|Square Centimeters" \
  "Gallons(US) Liters" "--round-trip Celsius Fahrenheit"; do
  IFS='|' read -r -a words <<<"$pair"
  [ ${#words[@]} -eq 1 ] && read -r -a words <<<"$pair"
  times=()
  for k in 1 2 3; do times+=("$(seconds "$program" "${words[@]}")"); done
  t=$(printf '%s\n' "${times[@]}" | median)
  printf '  %-36s %s values/s\n' "${pair//|/ to }" "$(awk -v t="$t" 'BEGIN { printf "%.1f million", 2 / t }')"
done

# Ten million lines from a pipe: the peak resident memory stays that of a
# short run.
peak() { /usr/bin/time -f '%M' "$program" Celsius Fahrenheit 2>&1 >/dev/null | tail -1; }
short=$(seq 1 1000 | peak)
long=$(seq 1 10000000 | peak)
echo "Peak resident memory: 1,000 lines $short KiB, 10,000,000 lines $long KiB"
