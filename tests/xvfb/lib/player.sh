# The harness of the tests that press keys as a player does: a virtual X screen with a real
# window manager (openbox) and, when asked, a tray panel (trayer); the program under test
# reports its state into a file (ZORVANE_STATE_FILE, see src/windows/main/statereport.h);
# keys go with xdotool to whatever has the keyboard focus. Every wait waits for a state, with
# a deadline far above any normal time, so a busy machine only makes a test slower.
#
# Use: source this file, then `player_start [tray]`, `app_start`, and the checks below.
# A test that cannot run here (no Xvfb, xdotool or openbox) prints SKIP and exits 0.

set -u

player_need() {
  for tool in Xvfb xdotool openbox xprop "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is missing (scripts/setup installs it)"
      exit 0
    fi
  done
}

: "${APP:?APP must name the zorvane binary}"
PLAYER_WORK=$(mktemp -d)
PLAYER_PIDS=()
APP_PID=""
STATE="$PLAYER_WORK/state"
# Deadline of one wait, in tenths of a second: generous, as the machine may be busy.
PLAYER_DEADLINE=${PLAYER_DEADLINE:-600}

player_stop() {
  local pid
  if [ -n "$APP_PID" ]; then kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null; fi
  for ((i = ${#PLAYER_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${PLAYER_PIDS[$i]}
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$PLAYER_WORK"
}
trap player_stop EXIT

fail() {
  echo "FAIL: $*"
  if [ -f "$STATE" ]; then
    echo "--- the program's last state:"
    cat "$STATE"
  fi
  if [ -s "$PLAYER_WORK/app.log" ]; then
    echo "--- the program's output:"
    tail -20 "$PLAYER_WORK/app.log"
  fi
  exit 1
}

# until_true CMD...: runs CMD until it succeeds or the deadline passes.
until_true() {
  local i
  for ((i = 0; i < PLAYER_DEADLINE; i++)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# player_start [tray]: the X screen, openbox, and the tray panel when asked.
player_start() {
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$PLAYER_WORK/display" \
    >"$PLAYER_WORK/xvfb.log" 2>&1 &
  PLAYER_PIDS+=($!)
  until_true test -s "$PLAYER_WORK/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -1 "$PLAYER_WORK/display")"
  # nowm: the bare X screen, as on a system without a window manager.
  if [ "${1:-}" = nowm ]; then return 0; fi
  openbox --sm-disable >"$PLAYER_WORK/openbox.log" 2>&1 &
  PLAYER_PIDS+=($!)
  wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  until_true wm_ready || fail "openbox did not start"
  if [ "${1:-}" = tray ]; then
    tray_ready() { xdotool search --onlyvisible --class trayer >/dev/null 2>&1; }
    # The panel now and then comes up without a window (once in many runs): it is started
    # again, up to three times.
    local attempt
    for attempt in 1 2 3; do
      trayer --edge top --align right --widthtype pixel --width 120 --height 24 --SetDockType true \
        >>"$PLAYER_WORK/trayer.log" 2>&1 &
      PLAYER_PIDS+=($!)
      if PLAYER_DEADLINE=200 until_true tray_ready; then break; fi
      kill "${PLAYER_PIDS[-1]}" 2>/dev/null
      [ "$attempt" = 3 ] && { cat "$PLAYER_WORK/trayer.log" >&2; fail "the tray panel did not start"; }
    done
  fi
}

# app_start [ARGS...]: the program on a fresh data directory ($DATA, which the test may fill
# first); returns once its windows are up and the data are loaded.
DATA="$PLAYER_WORK/data"
app_start() {
  mkdir -p "$DATA"
  ZORVANE_DATA_DIR="$DATA" ZORVANE_STATE_FILE="$STATE" "$APP" "$@" >"$PLAYER_WORK/app.log" 2>&1 &
  APP_PID=$!
  until_true test -s "$STATE" || fail "the program did not report its state"
  # The loading step has run once the status line no longer says it is loading.
  wait_state window.main '^1 ' || fail "the main window did not show"
  wait_for loaded || fail "the data did not load"
}

# state KEY: the value the program last reported for KEY.
state() { sed -n "s/^$1=//p" "$STATE" 2>/dev/null | head -1; }

# wait_state KEY REGEX: until the reported KEY matches REGEX (grep -E).
wait_state() {
  local key=$1 re=$2
  has() { state "$key" | grep -Eq -- "$re"; }
  until_true has
}

# wait_for CHECK: until the shell function CHECK succeeds.
wait_for() { until_true "$@"; }

loaded() { [ "$(state loaded)" = 1 ] && ! state status | grep -q '載入中'; }

alive() { kill -0 "$APP_PID" 2>/dev/null; }
assert_alive() {
  if ! alive; then
    wait "$APP_PID"
    local rc=$?
    APP_PID=""
    fail "the program ended (exit $rc) $*"
  fi
}

# The X window of a cluster window, by its reported face: its top-left corner.
window_id() {  # window_id NAME
  local v x y w
  v=$(state "window.$1")
  x=$(echo "$v" | cut -d' ' -f2)
  y=$(echo "$v" | cut -d' ' -f3)
  for w in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$X" -le "$x" ] && [ "$Y" -le "$y" ] && [ $((X + WIDTH)) -gt "$x" ] && [ $((Y + HEIGHT)) -gt "$y" ]; then
      echo "$w"
      return 0
    fi
  done
  return 1
}

# pointer_to X Y: the pointer moves there. `mousemove --sync` waits for the pointer to
# move, so it is left out when the pointer is there already (it would wait in vain).
pointer_to() {
  local X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell 2>/dev/null)"
  if [ "${X:-}" = "$1" ] && [ "${Y:-}" = "$2" ]; then return 0; fi
  xdotool mousemove --sync "$1" "$2"
}

# click_at X Y [BUTTON]: a click where the player points.
click_at() {
  pointer_to "$1" "$2"
  xdotool click "${3:-1}"
}

# click_window NAME DX DY: a click at (DX, DY) from the window's face's top-left corner.
click_window() {
  local v x y
  v=$(state "window.$1")
  x=$(echo "$v" | cut -d' ' -f2)
  y=$(echo "$v" | cut -d' ' -f3)
  click_at $((x + $2)) $((y + $3))
}

# click_on NAME [BUTTON]: a click on a control the program reports (at.NAME).
click_on() {
  local x y
  wait_state "at.$1" '^[0-9-]+ [0-9-]+$' || fail "$1 is not on the screen"
  read -r x y <<<"$(state "at.$1")"
  click_at "$x" "$y" "${2:-1}"
}

# type_line TEXT: types TEXT into whatever has the focus.
type_line() { xdotool type --delay 5 -- "$1"; }
key() { xdotool key --clearmodifiers "$@"; }

# overlap A B: true when the faces of two shown windows overlap.
overlap() {
  local a b
  read -r av ax ay aw ah <<<"$(state "window.$1")"
  read -r bv bx by bw bh <<<"$(state "window.$2")"
  [ "$av" = 1 ] && [ "$bv" = 1 ] || return 1
  [ "$ax" -lt $((bx + bw)) ] && [ "$bx" -lt $((ax + aw)) ] && [ "$ay" -lt $((by + bh)) ] && [ "$by" -lt $((ay + ah)) ]
}
