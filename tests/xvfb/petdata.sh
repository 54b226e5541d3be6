#!/usr/bin/env bash
# The pet data window by keyboard, as a player uses it: Alt+F takes the keyboard to its search
# box (a name typed then does not overwrite the stats), typing only searches (the calculator's
# species stays), Enter takes the line the search chose, and Alt+F again brings the keyboard
# back to the stats field. The window says which species table (原版 / 永恆初心) the chosen
# species comes from.
source "$(dirname "$0")/lib/player.sh"
player_need
player_start
app_start
click_on stats
wait_state focus '^main\.stats$' || fail "a click in the stats field did not give it the caret"
key ctrl+a
type_line "1327 2694 363 453 286"
wait_state stats '^1327 2694 363 453 286$' || fail "the line did not land in the stats field"
name=$(state name)
key alt+f
wait_state window.petdata '^1 ' || fail "Alt+F did not open the pet data window"
wait_state focus '^petdata\.search$' || fail "after Alt+F the keyboard is not in the search box"
type_line "hr"
wait_state petdata.first '虎人' || fail "typing hr did not find 虎人"
[ "$(state stats)" = "1327 2694 363 453 286" ] || fail "the name typed changed the stats: $(state stats)"
[ "$(state name)" = "$name" ] || fail "typing alone changed the calculator's species to $(state name)"
key Return
wait_state name '^虎人$' || fail "Enter did not take 虎人"
[ "$(state stats)" = "1327 2694 363 453 286" ] || fail "taking 虎人 changed the stats: $(state stats)"
# The window says which species table the chosen species comes from.
wait_state petdata.edition '原版' || fail "虎人 does not say it comes from the 原版 table"
key ctrl+a
type_line "gmts"
wait_state petdata.first '光明天使' || fail "typing gmts did not find 光明天使"
wait_state petdata.edition '^出自永恆初心$' || fail "光明天使 does not say it comes from 永恆初心"
key alt+f
wait_state window.petdata '^0' || fail "Alt+F again did not close the pet data window"
wait_state focus '^main\.stats$' || fail "after closing the pet data window the keyboard is not in the stats field"
assert_alive
echo "pet data ok"
