#!/usr/bin/env bash
# Ctrl+Z after a library delete, as a player presses it: with the list clicked, after a
# rename (the rename field has the caret), and from the main window's stats field. The
# status line says "按 Ctrl+Z 復原"; each time the pet comes back. A calculation after a
# delete ends the offer: the status line no longer makes it, and Ctrl+Z undoes nothing.
source "$(dirname "$0")/lib/player.sh"
player_need
: "${CLI:?CLI must name zorvane-cli}"
mkdir -p "$DATA"
for pet in 鬼靈 水藍鼠 鬼靈; do
  "$CLI" simulate --data-dir "$DATA" --species "$pet" --level 10 --save >/dev/null || fail "could not fill the library"
done
player_start
app_start
click_on stats
wait_state focus '^main\.stats$' || fail "a click in the stats field did not give it the caret"
# A first calculation: the very first one leaves a tip of its own on the status line.
calculate() {
  local before
  before=$(state calculations)
  key ctrl+a
  type_line "90鬼靈 1327 2694 363 453 286"
  key Return
  calculated() { [ "$(state calculations)" -gt "$before" ]; }
  wait_for calculated || fail "Enter did not calculate"
}
calculate
key ctrl+d
wait_state library.count '^3$' || fail "Ctrl+D did not list the library's three pets"

select_first() {
  click_on row1
  PLAYER_DEADLINE=100 wait_state library.selected '^0$' && return 0
  # Right after the window opens, a click can reach the screen before the window is there
  # (no window active yet): the line is clicked once more.
  click_on row1
  wait_state library.selected '^0$' || fail "a click on the list's first line did not choose it"
}
delete_first() {
  select_first
  click_on delete
  wait_state library.count '^2$' || fail "刪除 did not delete"
  wait_state status 'Ctrl\+Z' || fail "the status line does not offer Ctrl+Z"
}
undone() {
  wait_state library.count '^3$' || fail "Ctrl+Z $1 did not bring the pet back"
}

# 1. The list clicked last.
delete_first
click_on row1
key ctrl+z
undone "with the list clicked"

# 2. After a rename: the rename field keeps the caret.
select_first
click_on rename
wait_state focus '^library\.rename$' || fail "a click in the rename field did not give it the caret"
key ctrl+a
type_line "小鬼"
click_on renamebutton
wait_state status '.' || fail "the rename said nothing"
delete_first
click_on rename
wait_state focus '^library\.rename$' || fail "the rename field did not take the caret"
key ctrl+z
undone "in the rename field"

# 3. From the main window.
delete_first
click_on stats
wait_state focus '^main\.stats$' || fail "the stats field did not take the caret back"
key ctrl+z
undone "from the main window"

# 4. A new calculation after a delete ends the offer: the status line no longer offers
# Ctrl+Z, and Ctrl+Z no longer brings back the pet deleted before the calculation.
delete_first
click_on stats
wait_state focus '^main\.stats$' || fail "the stats field did not take the caret back"
calculate
wait_state busy '^0$' || fail "the calculation did not end"
state status | grep -q 'Ctrl+Z' && fail "after a calculation the status line still says: $(state status)"
key ctrl+z
# Keys are handled in order: once a letter typed after Ctrl+Z shows, Ctrl+Z has been handled.
key End
type_line "Q"
wait_state stats 'Q$' || fail "the letter typed after Ctrl+Z did not reach the stats field"
[ "$(state library.count)" = 2 ] || fail "Ctrl+Z after a calculation undid the delete made before it"
assert_alive
echo "undo ok"
