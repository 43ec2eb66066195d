#!/usr/bin/env bash
# Builds the fuzz targets with Clang 14, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build/fuzz, and runs each for a bounded time
# (default 60 seconds), starting from its saved inputs under fuzz/corpus.
# Usage: scripts/fuzz.sh [seconds] [target...]   (targets: read_number
# write_number conversion_page; all by default)
# New inputs go to build/fuzz/found/TARGET, a failing input to
# build/fuzz/failures/; the run stops at the first failure and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(read_number write_number conversion_page)

scripts/install-deps.sh clang-14 libclang-rt-14-dev

build=build/fuzz
# The libraries get libFuzzer's coverage hooks; VELUNOR_SANITIZE adds the
# sanitizers to every target.
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
  -DVELUNOR_FUZZ=ON -DVELUNOR_SANITIZE=ON \
  -DVELUNOR_BUILD_TESTS=OFF -DVELUNOR_BUILD_BENCHMARKS=OFF -DVELUNOR_BUILD_WINDOW=OFF
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

mkdir -p "$build/failures"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1"
for target in "${targets[@]}"; do
  max_len=4096
  [ "$target" = read_number ] && max_len=6000  # room for texts around the extended limit
  mkdir -p "$build/found/$target"
  echo "== fuzz_$target for ${seconds} s"
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 \
      -print_final_stats=1 -artifact_prefix="$build/failures/${target}-" \
      "$build/found/$target" "fuzz/corpus/$target"; then
    echo "fuzz_$target failed; the input is in $build/failures/ (replay it with" >&2
    echo "  $build/fuzz/fuzz_$target FILE  or a test build's fuzz/fuzz_${target}_replay FILE)" >&2
    exit 1
  fi
done
echo "Every fuzz target ran ${seconds} s without a failure."
