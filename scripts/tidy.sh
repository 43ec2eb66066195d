#!/usr/bin/env bash
# clang-tidy 14 with the checks of .clang-tidy (every finding an error) over
# every C++ source of src/ and the project headers they include, with the
# default build's compile commands. Installs clang-tidy-14 when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang-tidy-14
cmake --preset default
# A build first: the window sources need the generated moc and publisher files.
cmake --build --preset default --parallel "$(nproc)"
mapfile -t sources < <(git ls-files 'src/*.cpp')
# GCC-only warning options in the compile commands mean nothing to Clang, and
# the compiler's own warnings are the GCC build's to report.
run-clang-tidy-14 -quiet -p build/default -j "$(nproc)" \
  -extra-arg=-Wno-unknown-warning-option -extra-arg=-Wno-error \
  "${sources[@]}"
echo "clang-tidy: no findings in ${#sources[@]} sources"
