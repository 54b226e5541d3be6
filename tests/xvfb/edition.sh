#!/usr/bin/env bash
# The edition as a player chooses it: 伺服器版本 on the tools window's second page. A species
# whose grades differ between the tables (板龍) takes the chosen edition's grades at once; the
# choice is remembered in mypet.ini ([設定] 伺服器版本=) and shown again at the next start.
source "$(dirname "$0")/lib/player.sh"
player_need
player_start
app_start
wait_state edition '^0$' || fail "the second page does not show 原版 at a first start"
click_on stats
key alt+f
wait_state focus '^petdata\.search$' || fail "after Alt+F the keyboard is not in the search box"
type_line "bl "  # its initials; a blank after them asks for the exact initials
wait_state petdata.first '板龍' || fail "typing its initials did not find 板龍"
key Return
wait_state name '板龍' || fail "Enter did not take 板龍"
wait_state grades '^33 38 28 8 8' || fail "板龍 under 原版 has other grades: $(state grades)"
key alt+f
wait_state focus '^main\.stats$' || fail "Alt+F did not bring the keyboard back"
key shift+e
wait_state tools.page '^2$' || fail "Shift+E did not open the second page"
click_on edition1
wait_state edition '^1$' || fail "a click on 永恆初心 did not choose it"
wait_state grades '^32 12 27 15 39' || fail "板龍 did not take the 永恆初心 grades: $(state grades)"
[ "$(state name)" = 板龍 ] || fail "the name label no longer says 板龍: $(state name)"
wait_state status '永恆初心' || fail "the status line does not say which edition was chosen"
grep -q '^伺服器版本=永恆初心' "$DATA/mypet.ini" || fail "mypet.ini does not remember 永恆初心"

# The next start shows the choice remembered.
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null
APP_PID=""
rm -f "$STATE"
app_start
wait_state edition '^1$' || fail "the next start does not show 永恆初心 chosen"
assert_alive
echo "edition ok"
