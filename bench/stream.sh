#!/usr/bin/env bash
# velunor-convert on a stream: 2,000,000 random values through
# "velunor-convert Celsius Fahrenheit" against the floor of the job
# (bench/stream_floor.cpp: from_chars, one multiply-add in double, to_chars
# with 15 digits, in large blocks) on two files, short values ("%.6g") and
# doubles written in full (15 to 17 digits), and with --round-trip against the
# floor writing the shortest text; each pair alternating in one run, medians.
# Then Feet to Meters and Feet to Inches against the floor multiplying by the
# same factor, on the full file and on a wide one (every second value 17
# digits from 1e-30 to 1e30).
# Then --exact against the default mode on the full and the wide file.
# Then awk doing the same arithmetic on the short file, values per second for
# a few pairs, and the peak resident memory of a 10^7-line stream.
# Usage: bench/stream.sh [RUNS]   (after a default build)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-7}"
program=build/default/src/velunor-convert
floor=build/default/bench/stream_floor
cmake --build build/default --target velunor-convert stream_floor >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
short="$work/short.txt"
full="$work/full.txt"
awk 'BEGIN { srand(20261215); for (i = 0; i < 2000000; i++) printf "%.6g\n", rand() * 600 - 300 }' >"$short"
"$floor" --generate 2000000 20261215 >"$full"
wide="$work/wide.txt"
"$floor" --generate-wide 2000000 20261215 >"$wide"
values="$short"

# Prints the wall-clock seconds of a command reading $values, output discarded.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" <"$values" >/dev/null
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.3f\n", ns / 1e9 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v o="$1" -v a="$2" 'BEGIN { printf "%.2f", o / a }'; }

# One pair against the floor on one file: OPTION ("" or --round-trip), or
# with FROM TO FACTOR a linear conversion against the floor's multiplication.
against_floor() {
  local option="$1" name="$2" o f
  local ours=() floors=() floor_args=() our_args=(Celsius Fahrenheit)
  [ -n "$option" ] && our_args=("$option" Celsius Fahrenheit) floor_args=(--shortest)
  [ $# -eq 5 ] && our_args=("$3" "$4") floor_args=(--factor "$5")
  for ((k = 0; k < runs; k++)); do
    ours+=("$(seconds "$program" "${our_args[@]}")")
    floors+=("$(seconds "$floor" ${floor_args[@]+"${floor_args[@]}"})")
  done
  o=$(printf '%s\n' "${ours[@]}" | median)
  f=$(printf '%s\n' "${floors[@]}" | median)
  printf '  %-28s velunor-convert %s s   floor %s s   ratio %s\n' "$name" "$o" "$f" "$(ratio "$o" "$f")"
}

echo "2,000,000 values, Celsius to Fahrenheit, against the floor, median of $runs:"
values="$short" against_floor "" "short (%.6g)"
values="$full" against_floor "" "full precision"
values="$short" against_floor --round-trip "--round-trip, short"
values="$full" against_floor --round-trip "--round-trip, full precision"
echo "2,000,000 values, a linear conversion against the floor's multiplication, median of $runs:"
values="$full" against_floor "" "Feet to Meters, full" Feet Meters 0.3048
values="$wide" against_floor "" "Feet to Meters, wide" Feet Meters 0.3048
values="$full" against_floor "" "Feet to Inches, full" Feet Inches 12
values="$wide" against_floor "" "Feet to Inches, wide" Feet Inches 12

# --exact against the default mode on the full and the wide file.
echo "2,000,000 values, --exact against the default mode (Celsius to Fahrenheit), median of $runs:"
for file in full wide; do
  exact=() plain=()
  for ((k = 0; k < runs; k++)); do
    exact+=("$(values="$work/$file.txt" seconds "$program" --exact Celsius Fahrenheit)")
    plain+=("$(values="$work/$file.txt" seconds "$program" Celsius Fahrenheit)")
  done
  e=$(printf '%s\n' "${exact[@]}" | median)
  d=$(printf '%s\n' "${plain[@]}" | median)
  printf '  %-28s --exact %s s   default %s s   ratio %s\n' "$file" "$e" "$d" "$(ratio "$e" "$d")"
done
values="$short"

ours=() theirs=()
for ((k = 0; k < runs; k++)); do
  ours+=("$(seconds "$program" Celsius Fahrenheit)")
  theirs+=("$(seconds awk '{printf "%.15G\n", $1*1.8+32}')")
done
o=$(printf '%s\n' "${ours[@]}" | median)
a=$(printf '%s\n' "${theirs[@]}" | median)
echo "Short values against awk, median of $runs:"
echo "  velunor-convert $o s   awk $a s   ratio $(ratio "$o" "$a")"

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
