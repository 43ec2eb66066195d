#!/usr/bin/env bash
# Times velunor.exe under Wine from its start until its window is mapped on an
# X display, and the CPU time the program used until then, against a minimal
# Win32 program with one window and a menu bar
# (bench/windows/minimal_window.cpp) measured the same way in the same run:
# paired runs, alternating which goes first, medians. Wine's server is kept
# running between runs, as a desktop session keeps it. Also prints the sizes
# of velunor.exe and of the installer, where it has been built.
# Usage: bench/windows-startup.sh [PAIRS]   (after scripts/test.sh mingw)
set -euo pipefail
cd "$(dirname "$0")/.."
pairs="${1:-21}"
build=build/mingw
cmake --build "$build" --target velunor minimal_window >/dev/null
timer=build/default/bench/map_timer
cmake --build build/default --target map_timer >/dev/null

. scripts/lib/common.sh
start_xvfb
export WINEPREFIX="$PWD/$build/wine-bench" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$WINEPREFIX/.made" ] || make_wine_prefix "$WINEPREFIX" 96 windows
at_exit 'wineserver -k 2>/dev/null'
wine_step wineserver -p  # persistent: every run meets a running server

# Starts a program under Wine and prints the microseconds until a window
# with the title (a prefix) is mapped and the CPU time the program had used
# by then; the timer (bench/map_timer.cpp, of the default build) waits in
# the X server's event queue and takes nothing from it, then ends the
# program and waits for it.
measure() {
  timeout 60 "$timer" "$2" wine "$1" 2>/dev/null | cut -d' ' -f1,4 ||
    { echo "$1 did not show its window" >&2; exit 1; }
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# One run each first, not counted: Wine's first start of a program loads its
# DLLs from disk.
measure "$build/src/velunor.exe" 'Velunor 1.0' >/dev/null
measure "$build/bench/windows/minimal_window.exe" 'Minimal baseline' >/dev/null
velunor_times=$(mktemp) minimal_times=$(mktemp)
for i in $(seq "$pairs"); do
  if ((i % 2)); then
    measure "$build/src/velunor.exe" 'Velunor 1.0' >>"$velunor_times"
    measure "$build/bench/windows/minimal_window.exe" 'Minimal baseline' >>"$minimal_times"
  else
    measure "$build/bench/windows/minimal_window.exe" 'Minimal baseline' >>"$minimal_times"
    measure "$build/src/velunor.exe" 'Velunor 1.0' >>"$velunor_times"
  fi
done
vt=$(cut -d' ' -f1 "$velunor_times" | median)
mt=$(cut -d' ' -f1 "$minimal_times" | median)
vc=$(cut -d' ' -f2 "$velunor_times" | median)
mc=$(cut -d' ' -f2 "$minimal_times" | median)
# Each pair's own ratio, its two runs next to each other: the machine's
# speed drifts less within a pair than across the run.
pair_ratio() {
  paste -d' ' "$velunor_times" "$minimal_times" | awk -v v="$1" -v m="$2" '{print $v / $m}' | median
}
pt=$(pair_ratio 1 3)
pc=$(pair_ratio 2 4)
rm -f "$velunor_times" "$minimal_times"
awk -v vt="$vt" -v mt="$mt" -v vc="$vc" -v mc="$mc" -v pt="$pt" -v pc="$pc" -v n="$pairs" 'BEGIN {
  printf "pairs: %d\n", n
  printf "start until shown under Wine, median: velunor.exe %.1f ms, minimal Win32 program %.1f ms, ratio %.2f\n", vt/1000, mt/1000, vt/mt
  printf "CPU time until shown, median: velunor.exe %.1f ms, minimal Win32 program %.1f ms, ratio %.2f\n", vc/1000, mc/1000, vc/mc
  printf "each pair'"'"'s own ratio, median: time %.2f, CPU time %.2f\n", pt, pc
}'
echo "velunor.exe: $(stat -c %s "$build/src/velunor.exe") bytes"
for f in "$build"/package/velunor-1.0-win64.exe "$build"/package/velunor-1.0-win64.zip; do
  if [ -f "$f" ]; then echo "$(basename "$f"): $(stat -c %s "$f") bytes"; fi
done
