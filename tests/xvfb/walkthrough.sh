#!/usr/bin/env bash
# The new player's walk-through (tests/gui/walkthrough_test.cpp) on a 1920x1080 virtual X
# screen: the real windows with their shapes and places, one screenshot of the whole screen
# per step in $SHOTS (default: a temporary directory, removed afterwards).
set -euo pipefail
if ! command -v xvfb-run >/dev/null; then
  echo "SKIP: xvfb-run is missing"
  exit 0
fi
: "${APP:?APP must name the zorvane binary}"
test_bin="$(dirname "$APP")/tests/gui_walkthrough_test"
if [ ! -x "$test_bin" ]; then
  echo "SKIP: $test_bin was not built"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${SHOTS:-$work/shots}
mkdir -p "$shots"
export ZORVANE_SCREENSHOT_DIR="$shots" QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1920x1080x24" "$test_bin"
count=$(find "$shots" -name '*-screen.png' -size +5k | wc -l)
if [ "$count" -lt 10 ]; then
  echo "FAIL: expected 10 screenshots, found $count"
  exit 1
fi
echo "walk-through ok: $count screenshots in $shots"
