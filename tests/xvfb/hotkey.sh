#!/usr/bin/env bash
# The global hot key on a virtual X screen: Esc hides the calculator, Alt+E brings it
# back, and Alt+E while it is shown changes nothing.
set -euo pipefail
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "SKIP: xvfb-run or xdotool is missing"
  exit 0
fi
: "${APP:?APP must name the zorvane binary}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/inner.sh" <<'INNER'
#!/usr/bin/env bash
set -u
"$APP" & pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT
# The calculator is the 281 × 173 window named Zorvane.
find_main() {
  for w in $(xdotool search --onlyvisible --name '^Zorvane$' 2>/dev/null); do
    if xdotool getwindowgeometry "$w" | grep -q 'Geometry: 281x173'; then echo "$w"; return 0; fi
  done
  return 1
}
visible() { xdotool search --onlyvisible --name '^Zorvane$' 2>/dev/null | grep -qx "$1"; }
wait_for() {  # wait_for visible|hidden WID
  for _ in $(seq 50); do
    if [ "$1" = visible ] && visible "$2"; then return 0; fi
    if [ "$1" = hidden ] && ! visible "$2"; then return 0; fi
    sleep 0.1
  done
  return 1
}
wid=""
for _ in $(seq 100); do wid=$(find_main) && break; sleep 0.1; done
[ -n "$wid" ] || { echo "FAIL: the main window did not appear"; exit 1; }
sleep 0.7  # let the loading timer run
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key --clearmodifiers Escape
wait_for hidden "$wid" || { echo "FAIL: Esc did not hide the main window"; exit 1; }
xdotool key alt+e
wait_for visible "$wid" || { echo "FAIL: Alt+E did not bring the main window back"; exit 1; }
geometry=$(xdotool getwindowgeometry "$wid")
xdotool key alt+e
sleep 0.5
visible "$wid" || { echo "FAIL: Alt+E while shown hid the main window"; exit 1; }
[ "$(xdotool getwindowgeometry "$wid")" = "$geometry" ] || { echo "FAIL: Alt+E while shown moved the window"; exit 1; }
kill -0 "$pid" 2>/dev/null || { echo "FAIL: the program exited"; exit 1; }
echo "hot key ok"
INNER
chmod +x "$work/inner.sh"
export APP ZORVANE_DATA_DIR="$work/data"
xvfb-run -a -s "-screen 0 1920x1080x24" "$work/inner.sh"
