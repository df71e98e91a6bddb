#!/usr/bin/env bash
# Installs a build into an empty prefix and plays two robot missions with the installed
# game from another folder, then checks the desktop entry and the AppStream metainfo.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:-build/default}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
mkdir -p "$prefix" "$work/elsewhere" "$work/home"

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/ridgeline share/ridgeline/levels.json share/ridgeline/fonts/DejaVuSans.ttf \
         share/applications/net.ridgeline.Ridgeline.desktop \
         share/metainfo/net.ridgeline.Ridgeline.metainfo.xml \
         share/icons/hicolor/256x256/apps/net.ridgeline.Ridgeline.png \
         share/icons/hicolor/16x16/apps/net.ridgeline.Ridgeline.png share/man/man6/ridgeline.6; do
  [ -s "$prefix/$f" ] || { echo "check_install: $f was not installed"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/net.ridgeline.Ridgeline.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/net.ridgeline.Ridgeline.metainfo.xml" >/dev/null

# The installed game, away from the source tree and with a save of its own.
cd "$work/elsewhere"
out="$(env -u RIDGELINE_DATA_DIR HOME="$work/home" XDG_DATA_HOME= \
       "$prefix/bin/ridgeline" --headless --autoplay 2 --seed 1 2>"$work/log")" || {
  cat "$work/log"; echo "check_install: the installed game failed"; exit 1; }
missions="$(grep -c '"level"' <<<"$out" || true)"
[ "$missions" -eq 2 ] || { echo "$out"; cat "$work/log"; echo "check_install: expected 2 missions"; exit 1; }
[ -s "$work/home/.local/share/ridgeline/prefs.sqlite" ] || { echo "check_install: no save written"; exit 1; }
if grep -q "no data folder" "$work/log"; then cat "$work/log"; exit 1; fi
echo "check_install: installed into $prefix and played 2 missions from $work/elsewhere"
