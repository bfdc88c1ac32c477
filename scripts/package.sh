#!/usr/bin/env bash
# Builds the Debian package of both programs with CPack from the incremental
# build tree: build/package/velkoran_<version>_<arch>.deb. Install it with
#   sudo apt install ./build/package/velkoran_*.deb
# The package names its maintainer: VELKORAN_MAINTAINER="Name <address>", else
# git's user.name and user.email.
set -euo pipefail
source "$(dirname "$0")/editor-env.sh"

if ! maintainer="$(package_maintainer)"; then
  echo "package.sh: no maintainer to name in the package: set git's user.name and" >&2
  echo "user.email, or VELKORAN_MAINTAINER='Name <address>'." >&2
  exit 1
fi
build_editor
build_package "$maintainer"
