#!/usr/bin/env bash
# Opens the Velkoran editor on a fresh copy of the demo workspace (the
# repository's demo/ is never changed). Without a display, runs the editor
# under Xvfb, saves a screenshot of the main window, says where, and ends.
set -euo pipefail
source "$(dirname "$0")/editor-env.sh"

build_editor
workspace="$(fresh_demo)"
cd "$workspace"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "Demo workspace (a fresh copy of demo/): $workspace"
  exec "$VELKORAN_BIN" "$@"
fi

shot_dir="$VELKORAN_ROOT/build/screenshots"
mkdir -p "$shot_dir"
shot="$shot_dir/velkoran-main-window.png"
echo "No display found: running the editor under Xvfb for a screenshot."
run_headless --screenshot "$shot" --select N5020.ANNOUNCE
cd /
rm -rf "$workspace"
echo "The main window, one area selected with its links and their states: $shot"
