#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, stopped when it ends.
# Usage: scripts/lib/on-xvfb.sh COMMAND [ARGUMENTS...]
set -euo pipefail
. "$(dirname "$0")/common.sh"
start_xvfb
status=0
"$@" || status=$?
exit "$status"
