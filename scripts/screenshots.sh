#!/usr/bin/env bash
# Renders the README's screenshots into docs/ with Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target velunor-screenshots
QT_QPA_PLATFORM=offscreen build/default/tools/velunor-screenshots docs
ls -l docs/*.png
