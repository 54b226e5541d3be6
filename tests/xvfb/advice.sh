#!/usr/bin/env bash
# The advice after a calculation, taken with one click as a player does: a forum line without
# a species lists the species that fit, and the first one gives its answer; a line with a
# digit too many offers the line set right, which gives one answer; the split-points note
# runs 混加 at the catch level it names. SHOTS=<dir> keeps a screenshot of each case.
source "$(dirname "$0")/lib/player.sh"
player_need

shot() {  # shot NAME [WINDOW]: the screen, when SHOTS names a directory, once WINDOW is drawn
  [ -n "${SHOTS:-}" ] && command -v import >/dev/null || return 0
  local x y i
  read -r _ x y _ <<<"$(state "window.${2:-single}")"
  for i in $(seq 50); do
    import -window root "$SHOTS/$1.png"
    # The window's face is drawn once a pixel inside it is no longer the empty screen's black.
    case "$(convert "$SHOTS/$1.png" -format "%[pixel:p{$((x + 20)),$((y + 40))}]" info:)" in
      *"(0,0,0)"* | black) ;;
      *) return 0 ;;
    esac
  done
}

calculate() {  # calculate LINE: types the line into the stats field and presses Enter
  local before
  wait_state busy '^0$' || fail "the program stayed busy"
  before=$(state calculations)
  click_on stats
  wait_state focus '^main\.stats$' || fail "a click in the stats field did not give it the caret"
  # xdotool now and then drops a character it types through a remapped key: type again.
  local try
  for try in 1 2 3; do
    key ctrl+a
    xdotool type --delay 40 -- "$1"
    if PLAYER_DEADLINE=50 wait_state stats "^$1\$"; then break; fi
    [ "$try" = 3 ] && fail "the line did not land in the stats field: $1"
  done
  key Return
  wait_state calculations "^$((before + 1))\$" || fail "Enter did not calculate: $1"
}

click_offer() {  # click_offer NAME: clicks a line of advice; waits for the calculation it runs
  local before=$1
  click_on "$2"
  PLAYER_DEADLINE=150 wait_state calculations "^$((before + 1))\$" && return 0
  # On a very busy machine a click can come before the advice takes clicks: once more, only
  # if the first one calculated nothing.
  [ "$(state calculations)" = "$before" ] && click_on "$2"
  wait_state calculations "^$((before + 1))\$"
}

take_first_offer() {  # take_first_offer: clicks the first line of advice; waits for its calculation
  local before
  before=$(state calculations)
  # The advice is taken once its search has ended (a click meanwhile is not a choice).
  wait_state busy '^0$' || fail "the search for advice did not end"
  click_offer "$before" offer1 || fail "taking the advice did not calculate"
}

player_start
app_start

# No species: 鬼靈 is listed, and taking it finds the pet.
calculate "90血1327魔2694攻363防453敏286"
wait_state answers.lines '可能是：鬼靈' || fail "the species that fit are not listed"
shot advice-no-species
take_first_offer
wait_state name '^鬼靈$' || fail "taking 鬼靈 did not choose the species"
wait_state answers.count '^1$' || fail "with 鬼靈 the line has not one answer"

# A digit too many: the line set right is offered, and it has the one answer.
calculate "90鬼靈 1327 2694 363 453 2860"
wait_state answers.lines '改成 286 有 1 個解' || fail "the slip is not offered"
shot advice-typo
# The offer that sets 敏 to 286 (the first one may be another).
n=1
while [ -n "$(state "at.offer$n")" ]; do
  row=$(state answers.lines | tr '|' '\n' | grep -n '多打一位' | sed -n "${n}p")
  case "$row" in *"改成 286 "*) break ;; esac
  n=$((n + 1))
done
[ -n "$(state "at.offer$n")" ] || fail "the offer of 286 is not on the screen"
before=$(state calculations)
click_offer "$before" "offer$n" || fail "taking the slip did not calculate"
wait_state answers.count '^1$' || fail "the line set right has not one answer"
wait_state stats '286' || fail "the stats field does not hold the line set right"

# The split-points note: one click runs 混加 at the level it names, with answers.
wait_state answers.lines '請填入手等級19並用混加計算' || fail "the split-points note is not shown"
shot advice-split-points
take_first_offer
wait_state mode '^8$' || fail "the note did not switch to 混加"
wait_state obtainedlevel '^19$' || fail "the note did not set 入手等級 19"
wait_state answers.count '^[1-9]' || fail "混加 as the note says found nothing"
shot advice-mixed-taken library
assert_alive
echo "advice ok"
