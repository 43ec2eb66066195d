#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, stopped when it ends.
# Usage: scripts/lib/on-xvfb.sh COMMAND [ARGUMENTS...]
set -euo pipefail
. "$(dirname "$0")/common.sh"
start_xvfb
# In the background, so that a signal to this script ends it and the display.
"$@" &
command=$!
at_exit "kill $command 2>/dev/null"
status=0
wait "$command" || status=$?
exit "$status"
