#!/usr/bin/env bash
# Starts the desktop program on a 1920x1080 virtual screen, takes a screenshot of the root
# window and checks that the calculator window appeared docked at the bottom-right corner.
# Needs $APP (the zorvane binary). Keeps the screenshot in $SHOT (default: a temporary file).
set -euo pipefail
if ! command -v xvfb-run >/dev/null || ! command -v import >/dev/null; then
  echo "SKIP: xvfb-run or ImageMagick's import is missing"
  exit 0
fi
: "${APP:?APP must name the zorvane binary}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shot=${SHOT:-$work/screen.png}
cat >"$work/inner.sh" <<'INNER'
#!/usr/bin/env bash
set -u
"$APP" & pid=$!
sleep 3
status=0
if ! kill -0 "$pid" 2>/dev/null; then echo "FAIL: the program exited early"; status=1; fi
import -window root "$SHOT"
if command -v xdotool >/dev/null; then
  xdotool search --onlyvisible --name '^Zorvane$' getwindowgeometry 2>/dev/null | tee "$WORK/geometry.txt" || true
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $status
INNER
chmod +x "$work/inner.sh"
export SHOT="$shot" WORK="$work" APP ZORVANE_DATA_DIR="$work/data"
xvfb-run -a -s "-screen 0 1920x1080x24" "$work/inner.sh"
if [ ! -s "$shot" ] || [ "$(stat -c %s "$shot")" -lt 5000 ]; then
  echo "FAIL: no screenshot"
  exit 1
fi
# The window docks at (1920 - 281, 1080 - 193) with no panel reserving space.
if [ -s "$work/geometry.txt" ] && ! grep -q "Position: 1639,887" "$work/geometry.txt"; then
  echo "FAIL: the main window is not docked at 1639,887"
  exit 1
fi
# A pixel inside the face is panel-coloured, a corner outside the shape stays black.
inside=$(convert "$shot" -format '%[pixel:p{1639+140,887+40}]' info:)
corner=$(convert "$shot" -format '%[pixel:p{1639,887}]' info:)
echo "inside: $inside, cut corner: $corner"
case "$corner" in *"255,0,0"*|*red*) echo "FAIL: the key colour shows"; exit 1 ;; esac
case "$inside" in *"0,0,0"*|black) echo "FAIL: the window face is not drawn"; exit 1 ;; esac
echo "screenshot ok: $shot"
