#!/usr/bin/env bash
# The input box alone with one word of a million and of ten million digits,
# against Qt's line edit with a million, on a virtual X display
# (bench/line_edit_bench.cpp says what is measured; times in milliseconds).
# Usage: bench/line-edit.sh   (after a default build)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build/default --target line_edit_bench >/dev/null
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
read -r -t 20 number <&3
export DISPLAY=":$number" XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
QT_QPA_PLATFORM=xcb build/default/bench/line_edit_bench
