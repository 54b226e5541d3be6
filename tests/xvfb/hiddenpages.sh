#!/usr/bin/env bash
# The hidden pages 6 and 7 by keyboard, once unlocked: Alt with a tab's key acts as Alt with a
# click on the tab (which window managers take for moving windows): Shift+Alt+E for page 6
# (Alt+E alone brings the windows back from the tray), Alt+S for page 7; Shift+S goes back to
# page 3. Page 7 with no pet chosen asks for one.
source "$(dirname "$0")/lib/player.sh"
player_need
mkdir -p "$DATA"
printf '[設定]\n估算頁=1\n封印模擬頁=1\n' >"$DATA/mypet.ini"
player_start
app_start
click_on stats
wait_state focus '^main\.stats$' || fail "a click in the stats field did not give it the caret"
key shift+alt+e
wait_state tools.page '^6$' || fail "Shift+Alt+E did not open page 6"
key alt+s
wait_state tools.page '^7$' || fail "Alt+S did not open page 7"
key shift+s
wait_state tools.page '^3$' || fail "Shift+S did not open page 3"
key shift+alt+e
wait_state tools.page '^6$' || fail "Shift+Alt+E did not open page 6 from page 3"
assert_alive
echo "hidden pages ok"
