#!/usr/bin/env bash
# Times the real program from its start until its window is mapped on an X
# display, and its resident memory once shown, against a minimal Qt Widgets
# program measured the same way in the same run: paired runs, medians.
# Usage: bench/startup.sh [PAIRS]   (run from a configured default build)
set -euo pipefail
cd "$(dirname "$0")/.."
pairs="${1:-21}"
build=build/default
cmake --build "$build" --target velunor minimal_window >/dev/null

# A display of its own.
. scripts/lib/common.sh
start_xvfb

# Starts a program, waits until a window with the title is visible; prints
# "milliseconds kilobytes".
measure() {
  local program=$1 title=$2
  local start end pid rss
  start=$(date +%s%N)
  "$program" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null || (( $(date +%s%N) - start > 20000000000 )); then
      echo "$program did not show its window" >&2
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      exit 1
    fi
  done
  end=$(date +%s%N)
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$(( (end - start) / 1000 )) $rss"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

: >/tmp/velunor-startup.txt
: >/tmp/minimal-startup.txt
for i in $(seq "$pairs"); do
  # Alternate which goes first, so neither always meets a warm cache second.
  if (( i % 2 )); then
    measure "$build/src/velunor" '^Velunor 1\.0' >>/tmp/velunor-startup.txt
    measure "$build/bench/minimal_window" '^Minimal baseline$' >>/tmp/minimal-startup.txt
  else
    measure "$build/bench/minimal_window" '^Minimal baseline$' >>/tmp/minimal-startup.txt
    measure "$build/src/velunor" '^Velunor 1\.0' >>/tmp/velunor-startup.txt
  fi
done

vt=$(cut -d' ' -f1 /tmp/velunor-startup.txt | median)
mt=$(cut -d' ' -f1 /tmp/minimal-startup.txt | median)
vm=$(cut -d' ' -f2 /tmp/velunor-startup.txt | median)
mm=$(cut -d' ' -f2 /tmp/minimal-startup.txt | median)
awk -v vt="$vt" -v mt="$mt" -v vm="$vm" -v mm="$mm" -v n="$pairs" 'BEGIN {
  printf "pairs: %d\n", n
  printf "start until shown, median: velunor %.1f ms, minimal Qt program %.1f ms, ratio %.2f\n", vt/1000, mt/1000, vt/mt
  printf "resident memory once shown, median: velunor %d KiB, minimal Qt program %d KiB, ratio %.2f\n", vm, mm, vm/mm
}'
