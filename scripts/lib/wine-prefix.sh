#!/usr/bin/env bash
# Makes a Wine prefix for the tests (see make_wine_prefix in common.sh).
# Usage: scripts/lib/wine-prefix.sh DIR [DPI]
set -euo pipefail
. "$(dirname "$0")/common.sh"
make_wine_prefix "$@"
