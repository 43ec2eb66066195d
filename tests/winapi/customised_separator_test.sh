#!/usr/bin/env bash
# The decimal symbol customised in the regional settings ("," in an English
# locale, as a user sets it in the Control Panel) is the one the window and
# velunor-convert.exe read and write, both from the same place.
# Usage: customised_separator_test.sh BUILD WINDOW_TESTS CONVERT
set -euo pipefail
build=$1 window_tests=$2 convert=$3
lib=$(cd "$(dirname "$0")/../../scripts/lib" && pwd)
. "$lib/common.sh"
export LC_ALL=C.UTF-8 WINEPREFIX=$build/wine-customised-separator
make_wine_prefix "$WINEPREFIX"
# Set by Wine's own reg, on the build's test display as every program of the
# tests (a step tried again after a failure, which is shown).
wine_step bash "$lib/wine-run.sh" "$build" reg add 'HKCU\Control Panel\International' /v sDecimal /d , /f >/dev/null

status=0
out=$("$lib/wine-run.sh" "$build" "$convert" m cm 1,5 1.5) || status=$?
out=${out//$'\r'/}
if [ "$out" != $'150\nInvalid Input/No Input' ] || [ "$status" -ne 1 ]; then
  echo "FAIL: velunor-convert.exe m cm 1,5 1.5 wrote [$out] with status $status, not the comma's answers and 1"
  exit 1
fi
echo "ok: velunor-convert.exe reads and writes the customised ','"
VELUNOR_EXPECT_SEPARATOR=, "$lib/wine-run.sh" "$build" "$window_tests" \
  --gtest_filter='*RegionalDecimalSeparator*'
