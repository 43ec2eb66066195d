#!/usr/bin/env bash
# Installs what is missing, builds, and starts the converter window.
# Without a display it starts one with Xvfb and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)" --target velunor velunor-convert
program=build/default/src/velunor
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the window on a virtual X display (Xvfb)."
  echo "It runs there unseen until you stop it with Ctrl+C; on a desktop, run $program directly."
  exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" "$program"
fi
exec "$program"
