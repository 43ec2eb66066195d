#!/usr/bin/env bash
# --exact on one long value beside a rounding boundary against one of the
# same length far from any (random digits), at 10^5, 10^6 and 10^7 digits:
# medians of alternating runs, and how the time grows with the length.
# The near-tie is 2^53 + 1 cm written in meters (a tie of two doubles) with
# a 1 at the last digit: every digit has to be read to decide it.
# Usage: bench/exact-long.sh [RUNS] [PROGRAM]   (after a default build)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"
program="${2:-build/default/src/velunor-convert}"
[ "$program" = build/default/src/velunor-convert ] &&
  cmake --build build/default --target velunor-convert >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds() {  # the wall-clock seconds of --exact m cm on file $1
  local start end
  start=$(date +%s%N)
  "$program" --exact m cm <"$1" >/dev/null
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.4f\n", ns / 1e9 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "--exact m cm on one value, median of $runs alternating runs:"
previous=
for digits in 100000 1000000 10000000; do
  python3 - "$work" "$digits" <<'PY'
import random, sys
work, n = sys.argv[1], int(sys.argv[2])
tie = "0.09007199254740993"
with open(f"{work}/tie", "w") as f:
    f.write(tie + "0" * (n - len(tie) - 1) + "1\n")
random.seed(20270104)
with open(f"{work}/random", "w") as f:
    f.write("0." + "".join(random.choice("0123456789") for _ in range(n - 2)) + "\n")
PY
  : >"$work/t" && : >"$work/r"
  for ((k = 0; k < runs; k++)); do
    seconds "$work/tie" >>"$work/t"
    seconds "$work/random" >>"$work/r"
  done
  t=$(median <"$work/t") r=$(median <"$work/r")
  growth=${previous:+$(awk -v a="$t" -v b="$previous" 'BEGIN { printf "   %.1fx the time of a tenth the length", a / b }')}
  printf '  %8d digits  near a tie %7.3f s   random %7.3f s   ratio %5.2f%s\n' "$digits" "$t" "$r" \
    "$(awk -v a="$t" -v b="$r" 'BEGIN { printf "%.2f", a / b }')" "$growth"
  previous=$t
done
