#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need, and
# any further packages named as arguments.
# Only asks apt when something is missing, so repeated runs are quick.
set -euo pipefail
. "$(dirname "$0")/lib/common.sh"

packages=(
  build-essential cmake ninja-build
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libxcb1-dev libfontconfig-dev pkg-config
  xvfb xdotool x11-utils
  fonts-wine fonts-dejavu-core qt6ct
  locales
  at-spi2-core python3-pyatspi dbus openbox
  weston qt6-wayland
  desktop-file-utils appstream groff-base bash-completion strace
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get update
  apt_get install -y --no-install-recommends "${missing[@]}"
fi

# A comma locale for the tests that read and write numbers with ",".
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen
fi
