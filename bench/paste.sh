#!/usr/bin/env bash
# A huge paste into the real window on a virtual X display: 100,000, one
# million and ten million digits pasted into the Length page's input box, then
# 100,000 and one million into Qt's line edit in its place, the baseline
# (bench/paste_bench.cpp says what is measured).
# Usage: bench/paste.sh   (after a default build)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build/default --target paste_bench >/dev/null
. scripts/lib/common.sh
start_xvfb
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
echo "The window's input box:"
build/default/bench/paste_bench
echo "Qt's line edit in its place (the baseline):"
build/default/bench/paste_bench qt
