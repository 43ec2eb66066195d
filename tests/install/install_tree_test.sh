#!/usr/bin/env bash
# install_tree_test.sh BUILD_DIR APP_ID WORK_DIR
# Installs the build into an empty folder as a package would (prefix /usr),
# checks that each file a desktop looks for is where it looks, and lets
# appstreamcli check the tree as a software centre reads it: the metainfo
# with its .desktop entry and icon.
set -euo pipefail
build=$1 id=$2 root=$3/root
rm -rf "$root"
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

status=0
expected=(
  usr/bin/velunor
  usr/bin/velunor-convert
  "usr/share/applications/$id.desktop"
  "usr/share/metainfo/$id.metainfo.xml"
  usr/share/icons/hicolor/32x32/apps/velunor.png
  usr/share/icons/hicolor/64x64/apps/velunor.png
  usr/share/icons/hicolor/128x128/apps/velunor.png
  usr/share/icons/hicolor/256x256/apps/velunor.png
  usr/share/man/man1/velunor.1.gz
  usr/share/man/man1/velunor-convert.1.gz
  usr/share/bash-completion/completions/velunor-convert
  usr/share/doc/velunor/copyright
  usr/share/doc/velunor/changelog.gz
)
for file in "${expected[@]}"; do
  if [ ! -f "$root/$file" ]; then
    echo "FAIL: /$file is not installed"
    status=1
  fi
done
# Nothing else: no test, benchmark or tool program, no library or header.
unexpected=$(cd "$root" && find . -type f | sed 's|^\./||' | sort |
  grep -vxF -f <(printf '%s\n' "${expected[@]}") || true)
if [ -n "$unexpected" ]; then
  echo "FAIL: installed but not expected:"
  echo "$unexpected"
  status=1
fi
# The manual pages are gzip files that man can read.
for page in velunor velunor-convert; do
  if ! gzip -dc "$root/usr/share/man/man1/$page.1.gz" | grep -q '^\.TH '; then
    echo "FAIL: /usr/share/man/man1/$page.1.gz is not a compressed manual page"
    status=1
  fi
done
if ! appstreamcli validate-tree --no-net "$root"; then
  echo "FAIL: appstreamcli validate-tree"
  status=1
fi
exit $status
