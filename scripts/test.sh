#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
# Usage: scripts/test.sh [preset]   (default, debug, soft, sanitize)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)"
# The window tests draw on Qt's offscreen platform: no display needed.
QT_QPA_PLATFORM=offscreen ctest --preset "$preset" --parallel "$(nproc)"
