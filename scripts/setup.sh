#!/usr/bin/env bash
# Installs the Debian 12 packages Velkoran needs to build, test and run, when missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang clang-format libclang-rt-dev
  xvfb xauth fonts-liberation
  dpkg-dev file fakeroot
  # The package checks: lintian, hardening-check (devscripts), the desktop
  # entry and the AppStream metainfo; the icons' PNG sizes (rsvg-convert).
  lintian devscripts desktop-file-utils appstream librsvg2-bin
  # The JSON Schema checks of the tool's listings; the locales of the tests.
  python3 python3-jsonschema locales
  # The side-by-side benchmark: the tool's own peak memory.
  time
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
