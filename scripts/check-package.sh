#!/usr/bin/env bash
# The Debian package of build/release (built before) as a Debian maintainer
# checks it: lintian without an error or a warning, and both programs
# hardened (hardening-check). Skipped, saying why, when a tool is missing or
# no maintainer can be named (see package.sh).
set -euo pipefail
source "$(dirname "$0")/editor-env.sh"

for tool in lintian hardening-check; do
  if ! command -v "$tool" >/dev/null; then
    echo "check-package.sh: $tool is not installed; the package is not checked."
    exit 0
  fi
done
if ! maintainer="$(package_maintainer)"; then
  echo "check-package.sh: no maintainer (git user.name and user.email, or VELKORAN_MAINTAINER);"
  echo "the package is not built or checked."
  exit 0
fi

deb="$(build_package "$maintainer")"
echo "lintian $deb"
lintian --fail-on error,warning --display-info "$deb"
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
# The linker marks a program for control-flow protection only when every
# object in it is marked, and Debian 12's own start files (Scrt1.o, crti.o)
# are not: no program linked here gets the marking, though our code is built
# with -fcf-protection. Every other check counts.
hardening-check --nocfprotection "$unpacked/usr/bin/velkoran" "$unpacked/usr/bin/velkoran-cli"
