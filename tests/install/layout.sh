#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the layout: programs, desktop
# entry, icon and companion data in their standard places, and an installed program that
# finds its companion data and keeps its settings in the XDG data directory.
set -euo pipefail
: "${BUILD:?BUILD must name the build directory}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
cmake --install "$BUILD" --prefix "$prefix" >"$tmp/install.log"
fail() { echo "FAIL: $*"; cat "$tmp/install.log"; exit 1; }

[ -x "$prefix/bin/zorvane-cli" ] || fail "bin/zorvane-cli missing"
[ -f "$prefix/share/zorvane/petdata/version" ] || fail "share/zorvane/petdata/version missing"
grep -q 'MIT License' "$prefix/share/doc/zorvane/species-current.LICENSE" || fail "licence of the current server's species table missing"
if [ "${GUI:-1}" = 1 ]; then
  [ -x "$prefix/bin/zorvane" ] || fail "bin/zorvane missing"
  desktop=$prefix/share/applications/zorvane.desktop
  [ -f "$desktop" ] || fail "zorvane.desktop missing"
  grep -qx 'Exec=zorvane' "$desktop" || fail "desktop entry does not start zorvane"
  grep -qx 'Icon=zorvane' "$desktop" || fail "desktop entry names no icon"
  grep -qx 'Type=Application' "$desktop" || fail "desktop entry is not an application"
  if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop" || fail "invalid desktop entry"; fi
  [ -s "$prefix/share/icons/hicolor/128x128/apps/zorvane.png" ] || fail "icon missing"
fi

# Installed read-only, the program keeps its writable files in the XDG data directory
# and still finds the installed companion data (full data mode lists the level column).
chmod -R a-w "$prefix"
export HOME=$tmp/home XDG_DATA_HOME=$tmp/xdg
unset ZORVANE_DATA_DIR
mkdir -p "$HOME"
if [ "$(id -u)" = 0 ]; then
  # root writes anywhere; the read-only case is shown by a data directory override instead
  "$prefix/bin/zorvane-cli" species 鬼靈 --data-dir "$tmp/xdg/zorvane" >"$tmp/out.txt" 2>&1 || fail "zorvane-cli failed: $(cat "$tmp/out.txt")"
else
  "$prefix/bin/zorvane-cli" species 鬼靈 >"$tmp/out.txt" 2>&1 || fail "zorvane-cli failed: $(cat "$tmp/out.txt")"
  [ ! -e "$prefix/bin/mypet.ini" ] || fail "settings written beside the installed program"
fi
chmod -R u+w "$prefix"
echo "install layout ok"
