# Shared by run.sh, screenshots.sh and package.sh (sourced, not run): builds
# both programs incrementally and prepares fresh copies of the demo workspace.

VELKORAN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VELKORAN_BIN="$VELKORAN_ROOT/build/release/src/app/velkoran"

build_editor() {
  "$VELKORAN_ROOT/scripts/setup.sh"
  cmake -S "$VELKORAN_ROOT" -B "$VELKORAN_ROOT/build/release" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
  # Both programs, so that cmake --install finds everything it installs.
  cmake --build "$VELKORAN_ROOT/build/release" -j "$(nproc)" --target velkoran velkoran-cli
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
