#!/bin/bash
# zorvane-cli stats / bp end to end.
set -u
fail=0
err=$(mktemp)
trap 'rm -f "$err"' EXIT
source "$(dirname "$0")/lib/checks.bash"

check "bp 10" "190 190 57 60 46 105 105" "$("$CLI" stats --bp "10 10 10 10 10")"
check "bp 10 guard 3" "190 190 57 60 46 105 105" "$("$CLI" stats --bp "10 10 10 10 10" --guard 3)"
check "bp 10 condition 4" "190 190 22 42 46 105 105" "$("$CLI" stats --bp "10 10 10 10 10" --condition 4)"
check "spirit floor" "4620 4620 6230 710 480 -100 0" "$("$CLI" stats --bp=0,2300,0,0,0)"

out=$("$CLI" bp --stats "190 190 57 60 46")
check "bp lines" 5 "$(echo "$out" | wc -l)"
check "bp first" "體力 9.6506 10.1325" "$(echo "$out" | head -1)"
out4=$("$CLI" bp --stats "190 190 22 42 46" --condition 4)
check "bp condition 4 differs" 1 "$([ "$out4" != "$out" ] && echo 1 || echo 0)"

status "stats help" 0 "$CLI" stats --help
status "bp help" 0 "$CLI" bp --help
status "four bp" 2 "$CLI" stats --bp "1 2 3 4"
status "bad bp" 2 "$CLI" stats --bp "1 2 x 4 5"
status "no bp" 2 "$CLI" stats
status "bad condition" 2 "$CLI" stats --bp "1 2 3 4 5" --condition 5
status "bad guard" 2 "$CLI" stats --bp "1 2 3 4 5" --guard 2
status "unknown option" 2 "$CLI" bp --stats "1 2 3 4 5" --frobnicate 1
status "missing value" 2 "$CLI" bp --stats
exit $fail
