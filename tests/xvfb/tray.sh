#!/usr/bin/env bash
# The tray as a player uses it, under openbox with a tray panel: Shift+W hides every window
# into the tray, and a click on the icon with any button brings them back with the caret in
# the stats field; the right button once ended the program.
source "$(dirname "$0")/lib/player.sh"
player_need trayer
player_start tray

# The icon: the only one in the panel, at its right end.
tray_icon() {
  local w
  for w in $(xdotool search --class trayer); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" -gt 50 ]; then echo "$((X + WIDTH - 12)) $((Y + HEIGHT / 2))"; return 0; fi
  done
  return 1
}

app_start
for button in 3 1 2; do
  key shift+w
  wait_state tray 1 || fail "Shift+W did not hide into the tray"
  wait_state window.main '^0' || fail "Shift+W left the main window shown"
  wait_state window.tools '^0' || fail "Shift+W left the tools window shown"
  read -r x y <<<"$(tray_icon)" || fail "no tray panel"
  # The panel shows the icon once it has taken it in: click until the windows come back.
  restored() { [ "$(state tray)" = 0 ]; }
  clicked_back() { alive && click_at "$x" "$y" "$button" && sleep 0.2 && restored; }
  wait_for clicked_back
  assert_alive "after a click with button $button on the tray icon"
  restored || fail "a click with button $button on the tray icon did not bring the windows back"
  wait_state window.main '^1' || fail "button $button: the main window did not come back"
  wait_state window.tools '^1' || fail "button $button: the tools window did not come back"
  wait_state focus '^main\.stats$' || fail "button $button: the caret is not in the stats field"
done
assert_alive "at the end"
echo "tray ok"
