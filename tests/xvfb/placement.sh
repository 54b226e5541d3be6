#!/usr/bin/env bash
# Windows beside each other as a player opens them: the answers, the pet data window (Alt+F,
# which takes the keyboard to its search box), the simulation window (詳細資訊), then the
# tools window sliding out (Shift+S): no window ends up over another.
source "$(dirname "$0")/lib/player.sh"
player_need
player_start
app_start
click_on stats
wait_state focus '^main\.stats$' || fail "a click in the stats field did not give it the caret"
key ctrl+a
type_line "1327 2694 363 453 286"
key Return
wait_state window.single '^1 ' || fail "Enter showed no answers"
key alt+f
wait_state window.petdata '^1 ' || fail "Alt+F did not open the pet data window"
wait_state focus '^petdata\.search$' || fail "after Alt+F the keyboard is not in the pet data window's search box"
click_on details
wait_state window.sim '^1 ' || fail "詳細資訊 did not open the simulation window"
key shift+s
wait_state tools.page '^3$' || fail "Shift+S did not open the tools window's simulation page"
wait_state tools.sliding '^0$' || fail "the tools window did not stop sliding"
for pair in "sim petdata" "sim tools" "petdata tools" "sim main" "petdata main" "sim single" "petdata single"; do
  # shellcheck disable=SC2086
  if overlap $pair; then fail "with the tools window out, the windows overlap: $pair"; fi
done
key alt+f
wait_state window.petdata '^0' || fail "Alt+F did not close the pet data window"
wait_state focus '^main\.stats$' || fail "after Alt+F closed the pet data window the caret is not in the stats field"
assert_alive
echo "placement ok"
