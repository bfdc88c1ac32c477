#!/usr/bin/env bash
# Screenshots of the editor on the demo workspace, for looking at them:
# build/screenshots/*.png, each from a fresh copy of the demo.
set -euo pipefail
source "$(dirname "$0")/editor-env.sh"

build_editor
out="$VELKORAN_ROOT/build/screenshots"
mkdir -p "$out"

shoot() {
  local name="$1"
  shift
  local workspace
  workspace="$(fresh_demo)"
  (cd "$workspace" && run_headless --screenshot "$out/$name.png" "$@")
  rm -rf "$workspace"
}

shoot 01-start
shoot 02-one-area --select N5020.ANNOUNCE
shoot 03-common-links --select SU.GENERAL,RU.UNIX
shoot 04-transit-selected --select RU.LINUX,SU.HARDW.FAQ,RU.BINKD
shoot 05-filter-view --filter --select RU.BINKD
shoot 06-sorted-links --sort --select N463.GENERAL
shoot 07-minimum-size --size 400x300 --select MO.LOCAL
shoot 08-menu-file --menu File1
shoot 09-menu-edit --menu Edit1 --select RU.FIDO
shoot 10-menu-view --menu View1
shoot 11-link-state-menu --menu PopupMenu1 --select N5020.ANNOUNCE
shoot 12-link-window --links
shoot 13-link-chosen --links --link 2:5020/52 --select RU.FIDO,SU.GENERAL
shoot 14-link-state-menu --links --link 2:5020/52 --select RU.FIDO --menu PopupMenu1
shoot 15-link-menu-file --links --menu File1
shoot 16-link-menu-edit --links --link 2:5020/52 --select RU.FIDO --menu Edit1
shoot 17-link-menu-view --links --menu View1
shoot 18-add-areas --links --link 2:5020/52 --dialog Addareastolinks1
shoot 19-rebuild --dialog RebuildSquishcfg1
shoot 20-about --links --dialog AboutVelkoran1
shoot 21-minimum-link-window --links --size 351x300 --link 2:5020/52
echo "Screenshots in $out"
