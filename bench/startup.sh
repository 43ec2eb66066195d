#!/usr/bin/env bash
# Times the real program from its start until its window is mapped on an X
# display, the CPU time it used until then, and its resident memory once
# shown and a second later, settled, against a minimal Qt Widgets
# program measured the same way in the same run: paired runs, alternating
# which goes first, medians. bench/map_timer.cpp does the timing.
# Usage: bench/startup.sh [PAIRS]   (run from a configured default build)
set -euo pipefail
cd "$(dirname "$0")/.."
pairs="${1:-21}"
build=build/default
cmake --build "$build" --target velunor minimal_window map_timer >/dev/null

# A display of its own.
. scripts/lib/common.sh
start_xvfb

# Starts a program and prints "microseconds kilobytes kilobytes microseconds":
# the time until a window with the title (a prefix) is mapped, its resident
# memory then and a second later, and the CPU time it had used when mapped.
# The timer waits in the X server's event queue and takes nothing from it.
measure() {
  timeout 30 "$build/bench/map_timer" "$1" "$2" 2>/dev/null ||
    { echo "$2 did not show its window" >&2; exit 1; }
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

: >/tmp/velunor-startup.txt
: >/tmp/minimal-startup.txt
for i in $(seq "$pairs"); do
  # Alternate which goes first, so neither always meets a warm cache second.
  if (( i % 2 )); then
    measure 'Velunor 1.0' "$build/src/velunor" >>/tmp/velunor-startup.txt
    measure 'Minimal baseline' "$build/bench/minimal_window" >>/tmp/minimal-startup.txt
  else
    measure 'Minimal baseline' "$build/bench/minimal_window" >>/tmp/minimal-startup.txt
    measure 'Velunor 1.0' "$build/src/velunor" >>/tmp/velunor-startup.txt
  fi
done

vt=$(cut -d' ' -f1 /tmp/velunor-startup.txt | median)
mt=$(cut -d' ' -f1 /tmp/minimal-startup.txt | median)
vm=$(cut -d' ' -f2 /tmp/velunor-startup.txt | median)
mm=$(cut -d' ' -f2 /tmp/minimal-startup.txt | median)
vs=$(cut -d' ' -f3 /tmp/velunor-startup.txt | median)
ms=$(cut -d' ' -f3 /tmp/minimal-startup.txt | median)
vc=$(cut -d' ' -f4 /tmp/velunor-startup.txt | median)
mc=$(cut -d' ' -f4 /tmp/minimal-startup.txt | median)
# The machine's speed drifts from run to run (a shared virtual machine):
# each pair's own ratio, its two runs next to each other, drifts less than
# the ratio of the medians.
pair_ratio() {
  paste -d' ' /tmp/velunor-startup.txt /tmp/minimal-startup.txt |
    awk -v v="$1" -v m="$2" '{print $v / $m}' | median
}
pt=$(pair_ratio 1 5)
pc=$(pair_ratio 4 8)
awk -v pt="$pt" -v pc="$pc" -v vt="$vt" -v mt="$mt" -v vm="$vm" -v mm="$mm" -v vs="$vs" -v ms="$ms" -v vc="$vc" -v mc="$mc" -v n="$pairs" 'BEGIN {
  printf "pairs: %d\n", n
  printf "start until shown, median: velunor %.1f ms, minimal Qt program %.1f ms, ratio %.2f\n", vt/1000, mt/1000, vt/mt
  printf "CPU time until shown, median: velunor %.1f ms, minimal Qt program %.1f ms, ratio %.2f\n", vc/1000, mc/1000, vc/mc
  printf "resident memory once shown, median: velunor %d KiB, minimal Qt program %d KiB, ratio %.2f\n", vm, mm, vm/mm
  printf "resident memory a second later, median: velunor %d KiB, minimal Qt program %d KiB, ratio %.2f\n", vs, ms, vs/ms
  printf "each pair'"'"'s own ratio, median: time %.2f, CPU time %.2f\n", pt, pc
}'
