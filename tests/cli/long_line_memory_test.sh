#!/usr/bin/env bash
# A line's memory is bounded by the line, whatever it holds: a 64 MiB line
# that is not a number costs velunor-convert no more than a 64 MiB number
# does (before, refusing it copied the text three times over).
# Usage: long_line_memory_test.sh PROGRAM
set -euo pipefail
program=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
size=$((64 << 20))
# Lines of one length, so that both grow the line's buffer the same way.
{ head -c "$size" /dev/zero | tr '\0' 0; printf 0; } >"$dir/number"        # 0, in 64 Mi digits
{ head -c "$size" /dev/zero | tr '\0' 0; printf x; } >"$dir/not-a-number"  # the same with a letter

# The peak resident memory of one run on FILE, in KiB.
peak() {
  python3 - "$program" "$1" <<'PY'
import resource, subprocess, sys
with open(sys.argv[2], "rb") as values:
    subprocess.run([sys.argv[1], "Meters", "Feet"], stdin=values, stdout=subprocess.DEVNULL,
                   env={"LC_ALL": "C"})
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
PY
}
number=$(peak "$dir/number")
refused=$(peak "$dir/not-a-number")
echo "peak for a 64 MiB number: $number KiB; for 64 MiB that are not one: $refused KiB"
# A tenth of the line for the allocator's rounding; a copy of the line is 65,536 KiB.
if [ "$refused" -gt $((number + 6554)) ]; then
  echo "FAIL: refusing the line took $((refused - number)) KiB more than reading it" >&2
  exit 1
fi
echo "PASS"
