#!/usr/bin/env bash
# The input box alone with one word of a million and of ten million digits,
# against Qt's line edit with a million, on a virtual X display
# (bench/line_edit_bench.cpp says what is measured; times in milliseconds).
# Usage: bench/line-edit.sh   (after a default build)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build/default --target line_edit_bench >/dev/null
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
QT_QPA_PLATFORM=xcb exec scripts/lib/on-xvfb.sh build/default/bench/line_edit_bench
