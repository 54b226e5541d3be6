#!/usr/bin/env bash
# The hints the program raises itself, on a first start and through the guided tour: the
# first start's hint on the help button stands clear of the window's rows and gives way to
# the pet data window opened under it, the tour's first hint is drawn once (the field's own
# hover hint does not show beside it), and the hint about the numbers of the answer list
# leaves them in sight.
source "$(dirname "$0")/lib/player.sh"
player_need
player_start
app_start

# rect KEY: "x y w h" of a shown window or hint.
rect() { state "$1" | cut -d' ' -f2-5; }
# apart "x y w h" "x y w h": true when the two rectangles do not overlap.
apart() {
  read -r ax ay aw ah <<<"$1"
  read -r bx by bw bh <<<"$2"
  [ "$ax" -ge $((bx + bw)) ] || [ "$bx" -ge $((ax + aw)) ] || [ "$ay" -ge $((by + bh)) ] || [ "$by" -ge $((ay + ah)) ]
}

# 1. The first start: the hint points at the help button, above the window.
wait_state hint.target '^help$' || fail "the first start shows no hint on the help button"
apart "$(rect hint)" "$(rect window.main)" || fail "the first start's hint covers the main window: $(state hint) over $(state window.main)"
# The pet data window opened meanwhile (Alt+F) is not covered by it: the hint gives way.
click_on stats
wait_state focus '^main\.stats$' || fail "a click in the stats field did not give it the caret"
key alt+f
wait_state window.petdata '^1 ' || fail "Alt+F did not open the pet data window"
[ "$(state hint)" = 0 ] || apart "$(rect hint)" "$(rect window.petdata)" ||
  fail "the first start's hint covers the pet data window: $(state hint) over $(state window.petdata)"
key alt+f
wait_state window.petdata '^0' || fail "Alt+F again did not close the pet data window"

# 2. The help button starts the tour; Enter shows its first hint, once.
click_on help
wait_state stats '新手' || fail "the help button did not offer the tour"
key Return
wait_state stats '鬼靈' || fail "Enter did not start the tour"
wait_state hint.target '^stats$' || fail "the tour's first step shows no hint"
twice() { [ "$(state tooltip)" = 1 ] && [ "$(state hint)" != 0 ]; }
gone() { [ "$(state hint)" = 0 ]; }
watch_hint() {
  if twice; then fail "the tour's hint is drawn twice: $(state hint.text)"; fi
  gone
}
wait_for watch_hint || fail "the tour's first hint did not go away"

# 3. On through the tour to the hint about the answer list's numbers.
key Return
wait_state window.single '^1 ' || fail "the tour's calculation showed no answers"
wait_state busy '^0$' || fail "the tour's calculation did not end"
key Return
wait_state stats '妖狐' || fail "the tour did not put in its second pet"
wait_state hint.text '新的結果' || fail "the tour does not ask for Enter on its second pet"
key Return
wait_state hint.target '^single$' || fail "the tour shows no hint on the answer list"
apart "$(rect hint)" "$(rect window.single)" || fail "the hint covers the answer list: $(state hint) over $(state window.single)"
assert_alive
echo "hints ok"
