#!/usr/bin/env bash
# Builds the Debian package of both programs with CPack from the incremental
# build tree: build/package/velkoran_<version>_<arch>.deb. Install it with
#   sudo apt install ./build/package/velkoran_*.deb
set -euo pipefail
source "$(dirname "$0")/editor-env.sh"

build_editor
out="$VELKORAN_ROOT/build/package"
mkdir -p "$out"
(cd "$VELKORAN_ROOT/build/release" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
ls "$out"/velkoran_*.deb
