#!/usr/bin/env bash
# The global hot key on a virtual X screen without a tray: Esc hides the calculator, Alt+E
# brings it back with the stats selected, and Alt+E while it is shown changes nothing. Every
# step waits for the program's state, so a busy machine only makes it slower.
source "$(dirname "$0")/lib/player.sh"
player_need
player_start
app_start
click_on stats
wait_state focus '^main\.stats$' || fail "a click in the stats field did not give it the caret"
shown=$(state window.main)
key Escape
wait_state window.main '^0' || fail "Esc did not hide the main window"
key alt+e
wait_state window.main '^1' || fail "Alt+E did not bring the main window back"
wait_state focus '^main\.stats$' || fail "after Alt+E the caret is not in the stats field"
[ "$(state window.main)" = "$shown" ] || fail "the main window came back elsewhere"
key alt+e
# Keys are handled in the order they come: once Shift+A has opened the tools page, Alt+E
# before it has been handled too.
key shift+a
wait_state tools.page '^1$' || fail "Shift+A did not open the tools window's first page"
[ "$(state window.main)" = "$shown" ] || fail "Alt+E while shown hid or moved the main window"
assert_alive
echo "hot key ok"
