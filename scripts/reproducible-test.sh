#!/usr/bin/env bash
# Checks that the same commit gives the same bytes: builds the packages of
# this checkout's last commit (scripts/build-packages.sh: the Debian package,
# the Windows installer and ZIP, and their programs), and a RelWithDebInfo
# velunor-convert, twice, from two clones at paths of different lengths, and
# compares every file byte for byte. The second build differs from the first
# in all a builder may: time zone, umask, locale, the clock (400 days ahead,
# with faketime), SOURCE_DATE_EPOCH (unset in the first, so taken from the
# commit; set by the caller in the second) and, when run as root, the user
# (nobody). It also checks the time the Debian package states: the commit's,
# or the caller's SOURCE_DATE_EPOCH when set. On a difference it says which
# file and prints what differs, with diffoscope where it can be had.
# Usage: scripts/reproducible-test.sh [--keep]   (--keep: leave the builds)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. scripts/lib/common.sh
keep=false
[ "${1:-}" = --keep ] && keep=true
install_packages dpkg-dev strip-nondeterminism g++-mingw-w64-x86-64-posix nsis faketime

commit=$(git rev-parse HEAD)
epoch=$(git log -1 --format=%ct)
[ -z "$(git status --porcelain --untracked-files=no)" ] ||
  echo "note: checks the commit $commit; changes not committed are not part of it"
work=$(mktemp -d /tmp/velunor-reproducible.XXXXXX)
chmod 0755 "$work"
$keep || at_exit "rm -rf '$work'"
first=$work/1
second=$work/the-second-build-in-a-folder-whose-path-is-longer/2

# A side: a clone of the commit in DIR/source, built into DIR/out, by the
# command line after DIR (env ... and the like, for the side's environment).
build_side() {
  local dir=$1 umask=$2
  shift 2
  mkdir -p "$dir"
  # Copies, not links to this repository's objects, which the other user
  # is given.
  git clone --quiet --no-hardlinks --no-checkout "$root" "$dir/source"
  git -C "$dir/source" checkout --quiet --detach "$commit"
  mkdir -p "$dir/out" "$dir/home"
  if [ "$(id -u)" -eq 0 ] && [ "$dir" = "$second" ]; then chown -R nobody:nogroup "$dir"; fi
  "$@" HOME="$dir/home" bash -c '
    set -euo pipefail
    umask '"$umask"'
    cd "$1/source"
    scripts/build-packages.sh "$1/out"
    # No build path in the debug information either.
    cmake --preset default -B "$1/out/build/debug-info" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVELUNOR_BUILD_TESTS=OFF -DVELUNOR_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build "$1/out/build/debug-info" --parallel 2 --target velunor-convert >/dev/null
    mkdir -p "$1/out/programs/debug-info"
    cp "$1/out/build/debug-info/src/velunor-convert" "$1/out/programs/debug-info/"
  ' build-side "$dir" >"$dir/build.log" 2>&1 || {
    tail -n 40 "$dir/build.log"
    fail "the build in $dir failed (its log: $dir/build.log)"
    $keep || echo "(run with --keep to look at it)"
    summary
    exit 1
  }
}

start=$SECONDS
echo "Building $commit (SOURCE_DATE_EPOCH $epoch) in $first"
build_side "$first" 0022 env -u SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8 LANG=C.UTF-8
pass "first build: as $(id -un), TZ=UTC, umask 0022, LC_ALL=C.UTF-8, SOURCE_DATE_EPOCH unset ($((SECONDS - start)) s)"

start=$SECONDS
second_as=()
second_user=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  second_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  second_user=nobody
fi
locale=C.UTF-8
locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && locale=de_DE.UTF-8
echo "Building $commit again in $second"
# 13 h 45 min east of UTC, written out, as no time zone file is needed.
# The clock ahead, not the files' times: faketime would shift the times
# stat() reads as well (NO_FAKE_STAT), which no real builder sees.
build_side "$second" 0002 "${second_as[@]}" faketime -f +400d \
  env FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 SOURCE_DATE_EPOCH="$epoch" TZ=VLN-13:45 LC_ALL=$locale LANG=$locale
pass "second build: as $second_user, TZ=VLN-13:45, umask 0002, LC_ALL=$locale, the clock 400 days ahead," \
  "SOURCE_DATE_EPOCH=$epoch set ($((SECONDS - start)) s)"

# The clock really was faked, or the check would be weaker than it says.
faked=$(faketime -f +400d date +%s)
[ $((faked - $(date +%s))) -gt $((399 * 86400)) ] && pass "faketime moves the clock 400 days" ||
  fail "faketime did not move the clock (date gave $faked)"

# Every file the first build made is in the second, and the same.
files() { (cd "$1" && find . -path ./build -prune -o -type f -print | LC_ALL=C sort); }
list1=$(files "$first/out")
list2=$(files "$second/out")
expected_files=8
[ "$list1" = "$list2" ] && [ "$(grep -c . <<<"$list1")" -eq "$expected_files" ] &&
  pass "both builds made the same $expected_files files" ||
  fail "the builds made different files, or not $expected_files: $(diff <(echo "$list1") <(echo "$list2") || echo "$list1")"
differing=()
while IFS= read -r file; do
  file=${file#./}
  [ -f "$second/out/$file" ] || continue
  if cmp -s "$first/out/$file" "$second/out/$file"; then
    pass "$file: the same $(stat -c %s "$first/out/$file") bytes"
  else
    fail "$file differs: $(cmp "$first/out/$file" "$second/out/$file" 2>&1 | head -n1)," \
      "$(cmp -l "$first/out/$file" "$second/out/$file" 2>/dev/null | wc -l) bytes"
    differing+=("$file")
  fi
done <<<"$list1"

# The time the packages state: the commit's when the caller sets none (the
# first build), the caller's when set (the first build's package made again).
deb_times() {
  dpkg-deb --fsys-tarfile "$1" | TZ=UTC tar -tv --full-time | awk '{ print $4 " " $5 }' | sort -u | paste -sd ' '
}
utc() { TZ=UTC date -d "@$1" '+%Y-%m-%d %H:%M:%S'; }
debs=("$first"/out/velunor_*.deb)
times=$(deb_times "${debs[0]}")
[ "$times" = "$(utc "$epoch")" ] && pass "the package's entries bear the commit's time, $times" ||
  fail "the package's entries bear $times, not the commit's time $(utc "$epoch")"
caller_epoch=$((epoch - 86400))
(cd "$first/out/build/linux" && SOURCE_DATE_EPOCH=$caller_epoch cpack -G DEB -B "$work/caller" >/dev/null)
debs=("$work"/caller/velunor_*.deb)
times=$(deb_times "${debs[0]}")
[ "$times" = "$(utc "$caller_epoch")" ] && pass "with SOURCE_DATE_EPOCH=$caller_epoch set, they bear $times" ||
  fail "with SOURCE_DATE_EPOCH=$caller_epoch set, the package's entries bear $times, not $(utc "$caller_epoch")"

if [ ${#differing[@]} -gt 0 ]; then
  if ! command -v diffoscope >/dev/null && [ "$(id -u)" -eq 0 ]; then
    install_packages diffoscope-minimal >/dev/null 2>&1 || true
  fi
  for file in "${differing[@]}"; do
    echo "---- what differs in $file"
    if command -v diffoscope >/dev/null; then
      diffoscope --text - --no-progress "$first/out/$file" "$second/out/$file" 2>&1 | head -n 200 || true
    else
      echo "(diffoscope not installed: the first differing bytes, offset and octal values)"
      cmp -l "$first/out/$file" "$second/out/$file" 2>/dev/null | head -n 20 || true
    fi
  done
  $keep && echo "both builds are kept in $work"
fi
summary
