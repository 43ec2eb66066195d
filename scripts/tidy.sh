#!/usr/bin/env bash
# clang-tidy 14 with the checks of .clang-tidy (every finding an error) over
# every C++ source of src/ and the project headers they include, each source
# with the compile commands of the build that compiles it: the default build
# (Linux) or the mingw build (Windows), a source with a Windows branch under
# both. A source that neither build compiles is an error, never counted as
# checked. Last, a wrong-way run proves that a finding put into a Windows
# source of a scratch copy is reported. Installs clang-tidy-14 and the
# MinGW-w64 compiler when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/install-deps.sh clang-tidy-14 g++-mingw-w64-x86-64-posix googletest
cmake --preset default >/dev/null
# A build first: the window sources need the generated moc and publisher files.
cmake --build --preset default --parallel "$(nproc)"
# The Windows sources need only what configuring generates.
cmake --preset mingw >/dev/null

# Clang aimed at the MinGW-w64 target, with that compiler's libstdc++ headers
# (its intrinsic headers are Clang's own to give). GCC-only warning options
# in the compile commands mean nothing to Clang, and the compilers' own
# warnings are the builds' to report.
common_args=(--quiet --extra-arg=-Wno-unknown-warning-option --extra-arg=-Wno-error)
mingw_args=(--extra-arg=--target=x86_64-w64-mingw32)
while read -r dir; do
  mingw_args+=("--extra-arg=-isystem$dir")
done < <(x86_64-w64-mingw32-g++-posix -E -x c++ - -v </dev/null 2>&1 |
  sed -n '/#include <...> search starts here/,/End of search/p' | sed -n 's|^ \(.*/c++.*\)$|\1|p')

# tidy DATABASE_DIR [ARGUMENT...] -- SOURCE...: clang-tidy over each source,
# as many at once as there are cores; fails after any finding.
tidy() {
  local database=$1 args=() statuses
  shift
  while [ "$1" != -- ]; do
    args+=("$1")
    shift
  done
  shift
  set +e
  printf '%s\0' "$@" |
    xargs -0 -n 1 -P "$(nproc)" clang-tidy-14 -p "$database" "${common_args[@]}" ${args[@]+"${args[@]}"} 2>&1 |
    grep -v '^[0-9]* warnings\? generated\.$'
  statuses=("${PIPESTATUS[@]}")
  set -e
  return "${statuses[1]}"
}

# compiled DATABASE_DIR: the sources of src/ a build compiles, relative.
compiled() {
  python3 - "$1/compile_commands.json" "$root/" <<'PY'
import json, sys
for entry in json.load(open(sys.argv[1])):
    if entry["file"].startswith(sys.argv[2] + "src/"):
        print(entry["file"][len(sys.argv[2]):])
PY
}

# 1. Which build checks which source.
mapfile -t sources < <(git ls-files 'src/*.cpp')
linux_compiled=$(compiled build/default | sort -u)
windows_compiled=$(compiled build/mingw | sort -u)
linux=() windows=() unchecked=()
for source in "${sources[@]}"; do
  in_linux='' in_windows=''
  grep -qxF -- "$source" <<<"$linux_compiled" && in_linux=1
  grep -qxF -- "$source" <<<"$windows_compiled" && in_windows=1
  [ -n "$in_linux" ] && linux+=("$source")
  if [ -n "$in_windows" ] && { [ -z "$in_linux" ] || grep -q '_WIN32' "$source"; }; then
    windows+=("$source")
  fi
  [ -z "$in_linux$in_windows" ] && unchecked+=("$source")
done
if [ ${#unchecked[@]} -gt 0 ]; then
  echo "clang-tidy: no build compiles ${unchecked[*]}, so nothing can check it" >&2
  exit 1
fi

# 2. Both builds' sources.
tidy build/default -- "${linux[@]}"
tidy build/mingw "${mingw_args[@]}" -- "${windows[@]}"
echo "clang-tidy: no findings in ${#linux[@]} sources of the Linux build and ${#windows[@]} of the Windows build"

# 3. The wrong way: a copy of src/ whose Windows window has a finding (a null
#    pointer written 0), checked with the Windows build's commands pointed
#    at the copy, must fail.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r src .clang-tidy "$scratch/"
mkdir "$scratch/database"
sed "s|$root/src/|$scratch/src/|g" build/mingw/compile_commands.json >"$scratch/database/compile_commands.json"
printf '\nnamespace velunor {\nint* plantedFinding() { return 0; }\n}  // namespace velunor\n' \
  >>"$scratch/src/winapi/controls.cpp"
if tidy "$scratch/database" "${mingw_args[@]}" -- "$scratch/src/winapi/controls.cpp" >"$scratch/report" 2>&1; then
  echo "clang-tidy: a finding put into src/winapi/controls.cpp was not reported" >&2
  exit 1
fi
if ! grep -q 'modernize-use-nullptr' "$scratch/report"; then
  echo "clang-tidy: the wrong-way run failed, but not for the finding put in:" >&2
  cat "$scratch/report" >&2
  exit 1
fi
echo "clang-tidy: the finding put into a Windows source of a copy is reported"
