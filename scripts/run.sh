#!/usr/bin/env bash
# Installs what is missing, builds, and starts the converter window.
# Without a display it starts a virtual one and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)" --target velunor velunor-convert
program=build/default/src/velunor
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the window on a virtual X display."
  echo "It runs there unseen until you stop it with Ctrl+C; on a desktop, run $program directly."
  exec scripts/lib/on-xvfb.sh "$program"
fi
exec "$program"
