#!/usr/bin/env bash
# The input box against Qt's line edit on more seeded random sequences than
# the test run plays: on the offscreen platform and on a virtual X server
# (its keyboard scheme and selection clipboard), side by side.
# Usage: scripts/lineedit-fuzz.sh [SEQUENCES] [STEPS] [FIRST_SEED]
#   (after a default build; 2000 sequences of 300 steps from seed 100000)
# A difference prints its seed, the fewest steps that show it and the
# --replay argument of build/default/tests/line_edit_differential_fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
sequences=${1:-2000}
steps=${2:-300}
first=${3:-100000}
cmake --build build/default --target line_edit_differential_fuzz >/dev/null
fuzz=build/default/tests/line_edit_differential_fuzz
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
QT_QPA_PLATFORM=offscreen "$fuzz" --seeds "$first:$sequences" --steps "$steps" &
offscreen=$!
QT_QPA_PLATFORM=xcb scripts/lib/on-xvfb.sh \
  "$fuzz" --seeds "$((first + sequences)):$sequences" --steps "$steps" &
x11=$!
status=0
wait "$offscreen" || status=1
wait "$x11" || status=1
exit "$status"
