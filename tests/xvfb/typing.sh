#!/usr/bin/env bash
# Typing line after line as a player does: a click in the stats field, a line, Enter; the
# answers show and the caret stays in the stats field, so the next line typed lands there
# too, with and without a window manager.
source "$(dirname "$0")/lib/player.sh"

walk() {  # walk openbox|nowm
  player_start "$1"
  app_start
  click_on stats
  wait_state focus '^main\.stats$' || fail "$1: a click in the stats field did not give it the caret"
  key ctrl+a
  type_line "1327 2694 363 453 286"
  wait_state stats '^1327 2694 363 453 286$' || fail "$1: the first line did not land in the stats field"
  key Return
  wait_state window.single '^1 ' || fail "$1: Enter showed no answers"
  wait_state status '.' || fail "$1: the calculation said nothing"
  wait_state focus '^main\.stats$' || fail "$1: after Enter the caret left the stats field"
  key ctrl+a
  type_line "1000 2000 300 400 200"
  wait_state stats '^1000 2000 300 400 200$' || fail "$1: the next line did not land in the stats field"
  key Return
  wait_state focus '^main\.stats$' || fail "$1: after the second Enter the caret left the stats field"
  assert_alive
}

mode=${1:-}
if [ -z "$mode" ]; then
  # Each pass on a screen of its own.
  bash "$0" openbox && bash "$0" nowm && echo "typing ok"
  exit
fi
player_need
walk "$mode"
