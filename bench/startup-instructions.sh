#!/usr/bin/env bash
# Counts the instructions the real program runs from its start until it asks
# the X server to map its window, against the minimal Qt Widgets program
# (bench/minimal_window.cpp) counted the same way: callgrind, dumping its
# count as the program calls xcb_map_window. A count, not a time: the same
# binaries on the same display give the same figure however busy the machine
# is, where the clock of bench/startup.sh moves with it.
# Usage: bench/startup-instructions.sh   (run from a configured default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/default
cmake --build "$build" --target velunor minimal_window >/dev/null

. scripts/lib/common.sh
install_packages valgrind
start_xvfb
out=$(mktemp -d)
at_exit "rm -rf $out"

# Prints the instructions PROGRAM ran until its first map request.
count() {
  local name=$1 program=$2 pid
  timeout 120 valgrind --tool=callgrind --callgrind-out-file="$out/$name" \
    --dump-before=xcb_map_window "$program" >/dev/null 2>&1 &
  pid=$!
  # The first dump is written whole as the map is asked for.
  for _ in $(seq 1200); do
    grep -q '^totals:' "$out/$name.1" 2>/dev/null && break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  sed -n 's/^totals: //p' "$out/$name.1"
}

v=$(count velunor "$build/src/velunor")
m=$(count minimal "$build/bench/minimal_window")
[ -n "$v" ] && [ -n "$m" ] || { echo "a program asked for no map" >&2; exit 1; }
awk -v v="$v" -v m="$m" 'BEGIN {
  printf "instructions until the map request: velunor %.1f million, minimal Qt program %.1f million, ratio %.3f\n", v/1e6, m/1e6, v/m
}'
