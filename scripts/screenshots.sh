#!/usr/bin/env bash
# Screenshots of the editor on the demo workspace, for looking at them:
# build/screenshots/*.png, each from a fresh copy of the demo; and the
# README's picture, docs/velkoran-main-window.png (committed).
set -euo pipefail
source "$(dirname "$0")/editor-env.sh"

build_editor
out="$VELKORAN_ROOT/build/screenshots"
mkdir -p "$out"

# Saves FILE from a fresh copy of the demo, the editor started with the rest.
shoot_to() {
  local file="$1"
  shift
  local workspace
  workspace="$(fresh_demo)"
  (cd "$workspace" && run_headless --screenshot "$file" "$@")
  rm -rf "$workspace"
}

shoot() {
  local name="$1"
  shift
  shoot_to "$out/$name.png" "$@"
}

mkdir -p "$VELKORAN_ROOT/docs"
shoot_to "$VELKORAN_ROOT/docs/velkoran-main-window.png" --select N5020.ANNOUNCE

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
shoot 12-dialog-add-links --dialog fmAddLinks --select N5020.ANNOUNCE
shoot 13-dialog-add-sqd-file --dialog fmAddSQDfile
shoot 14-dialog-enter-tag --dialog fmEnterTag --type ru.new.echo
shoot 15-dialog-remove-area --dialog fmDelEcho --select RU.FIDO
shoot 16-dialog-area-config-one --dialog fmAreaconfig --select N5020.ANNOUNCE
shoot 17-dialog-area-config-three --dialog fmAreaconfig --select SU.GENERAL,RU.UNIX,RU.LINUX
shoot 18-dialog-colors --dialog fmColorDefine
shoot 19-dialog-filter-options --dialog fmFilterOptions
shoot 20-link-window --links
shoot 21-link-chosen --links --link 2:5020/52 --select RU.FIDO,SU.GENERAL
shoot 22-link-state-menu --links --link 2:5020/52 --select RU.FIDO --menu PopupMenu1
shoot 23-link-menu-file --links --menu File1
shoot 24-link-menu-edit --links --link 2:5020/52 --select RU.FIDO --menu Edit1
shoot 25-link-menu-view --links --menu View1
shoot 26-add-areas --links --link 2:5020/52 --dialog Addareastolinks1
shoot 27-rebuild --dialog RebuildSquishcfg1
shoot 28-about --links --dialog AboutVelkoran1
shoot 29-minimum-link-window --links --size 351x300 --link 2:5020/52
echo "Screenshots in $out"
