# Shared by run.sh, screenshots.sh, package.sh and test.sh (sourced, not run):
# one build tree for all of them, built incrementally, the Debian package made
# from it, and fresh copies of the demo workspace.

VELKORAN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VELKORAN_RELEASE="$VELKORAN_ROOT/build/release"
VELKORAN_BIN="$VELKORAN_RELEASE/src/app/velkoran"

# Configures build/release, always with the same options, so that whichever
# script comes second reuses the first one's work: warnings as errors, the
# hardening flags of a Debian package build. Extra arguments are cache values
# that compile nothing (the package's maintainer and date).
configure_release() {
  cmake -S "$VELKORAN_ROOT" -B "$VELKORAN_RELEASE" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKORAN_WERROR=ON -DVELKORAN_DPKG_BUILDFLAGS=ON \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "$@" >/dev/null
}

build_editor() {
  "$VELKORAN_ROOT/scripts/setup.sh"
  configure_release
  # Both programs, so that cmake --install finds everything it installs.
  cmake --build "$VELKORAN_RELEASE" -j "$(nproc)" --target velkoran velkoran-cli
}

# The package's maintainer, "Name <address>": VELKORAN_MAINTAINER, else git's
# user.name and user.email. Fails when neither names one: a package names a
# real person to answer for it, never a made-up one.
package_maintainer() {
  if [ -n "${VELKORAN_MAINTAINER:-}" ]; then
    printf '%s\n' "$VELKORAN_MAINTAINER"
    return 0
  fi
  local name email
  name="$(git -C "$VELKORAN_ROOT" config user.name || true)"
  email="$(git -C "$VELKORAN_ROOT" config user.email || true)"
  [ -n "$name" ] && [ -n "$email" ] || return 1
  printf '%s <%s>\n' "$name" "$email"
}

# Packs build/release (built before) into build/package/velkoran_<version>_<arch>.deb
# for Maintainer, dated with the last commit; prints the package's path.
build_package() {
  local maintainer="$1" date out
  date="$(git -C "$VELKORAN_ROOT" log -1 --format=%cD 2>/dev/null || true)"
  configure_release -DVELKORAN_MAINTAINER="$maintainer" -DVELKORAN_PACKAGE_DATE="$date"
  # The changelog's new date and maintainer go into its compressed copy.
  cmake --build "$VELKORAN_RELEASE" -j "$(nproc)" --target velkoran velkoran-cli >/dev/null
  out="$VELKORAN_ROOT/build/package"
  rm -rf "$out"
  mkdir -p "$out"
  (cd "$VELKORAN_RELEASE" && cpack -G DEB -B "$out" >/dev/null)
  rm -rf "$out/_CPack_Packages"
  ls "$out"/velkoran_*.deb
}

# Prints the path of a new folder holding a copy of demo/.
fresh_demo() {
  local dir
  dir="$(mktemp -d "${TMPDIR:-/tmp}/velkoran-demo-XXXXXX")"
  cp -R "$VELKORAN_ROOT/demo/." "$dir/"
  printf '%s\n' "$dir"
}

# Runs the editor under a virtual X server (no display needed).
run_headless() {
  local runtime status=0
  runtime="$(mktemp -d "${TMPDIR:-/tmp}/velkoran-runtime-XXXXXX")"
  XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$runtime}" \
    xvfb-run -a -s "-screen 0 1024x768x24" "$VELKORAN_BIN" "$@" || status=$?
  rm -rf "$runtime"
  return "$status"
}
