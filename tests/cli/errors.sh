#!/bin/bash
# One error convention for every subcommand: a bad command line, an unknown name or an
# absurd number gets its usage or a "zorvane-cli CMD: " message on stderr, exit status 2,
# and nothing on stdout.
set -u
fail=0
data=$(mktemp -d)
out=$(mktemp)
err=$(mktemp)
trap 'rm -rf "$data" "$out" "$err"' EXIT
"$CLI" simulate --data-dir "$data" --grades "16 44 22 27 11" --save >/dev/null 2>&1

tiger='--grades "22 26 17 19 16"'
# One bad command line a row: the subcommand, then its arguments as shell words.
while IFS= read -r row; do
  [[ -z "$row" || "$row" == \#* ]] && continue
  eval "set -- $row"
  cmd=$1
  "$CLI" "$@" >"$out" 2>"$err"
  rc=$?
  first=$(head -n 1 "$err")
  if [[ $rc -ne 2 ]]; then
    echo "FAIL [$row]: exit $rc, expected 2"
    fail=1
  elif [[ -s "$out" ]]; then
    echo "FAIL [$row]: printed on stdout: $(head -c 200 "$out")"
    fail=1
  elif [[ "$first" != "zorvane-cli $cmd: "* && "$first" != 用法:* && "$first" != usage:* ]]; then
    echo "FAIL [$row]: stderr is neither usage nor 'zorvane-cli $cmd: …': [$first]"
    fail=1
  fi
done <<EOF
calc
calc --stats
calc --stats "1 2 3 4 5" --bogus
calc --stats "90血1327魔2694攻363防453敏286" --ratio nan
calc --stats "90血1327魔2694攻363防453敏286" --ratio -2147483648
calc --stats "90血1327魔2694攻363防453敏286" --ratio 101
calc --stats "90血1327魔2694攻363防453敏286" --level 0
calc --stats "90血1327魔2694攻363防453敏286" --obtained-level 99999999999
calc --stats "90血1327魔2694攻363防453敏286" --species 沒有這種寵物
calc --stats "90血1327魔2694攻363防453敏286" --time-limit -1
species
species a b
species --data-dir
species --data-dir "$data" 沒有這種寵物zz
stats
stats --bp "1 2"
stats --bp "10 10 10 10 10" --condition 9
stats --bp "1e300 1 1 1 1"
stats --bp "-5 1 1 1 1"
bp --stats "190 190 57"
bp --stats "1e300 190 57 60 46"
calc --stats "90血1327魔2694攻363防453敏286" --ratio ""
price
price --level 10
price --level 10 --price 10
price --level x --price 1090
price --level -2147483648 --price 1090
price --level 10 --price 1090 --card 鑽
catch-range
catch-range --ratio 20
catch-range --grades "1 2 3"
catch-range --species 沒有這種寵物
catch-range --species 鬼靈 --ratio -2147483648
catch-range $tiger --ratio nan
catch-range $tiger --level 0
catch-range $tiger --level 1000
catch-range $tiger --series 2
catch-range --grades "22 26 17 19 2147483647"
estimate
estimate --level 30 --hpmp "900 300"
estimate $tiger --level 3 --obtained 5 --hpmp "100 100"
estimate $tiger --level 30 --hpmp "1 2" --attr 力
estimate $tiger --level -2147483648 --hpmp "900 300"
estimate $tiger --level 30 --hpmp "900 300" --ratio 999
estimate --species 沒有這種寵物 --level 30 --hpmp "900 300"
ability-search --data-dir "$data" --level 1 --hp 100
ability-search --data-dir "$data" --level x --hp 100
ability-search --data-dir "$data" --level 30 --hp -5
ability-search --data-dir "$data" --level 30 --hp 100 --element 光
library
library --data-dir "$data" show
library --data-dir "$data" show 0
library --data-dir "$data" show 999
library --data-dir "$data" frob
library --data-dir "$data" list --sort 無
simulate
simulate --data-dir "$data" --levels 3
simulate --data-dir "$data" --grades "1 2 3 4 5" --drops "1 2"
simulate --data-dir "$data" --entry 9
simulate --data-dir "$data" --grades "16 44 22 27 11" --ratio -2147483648
simulate --data-dir "$data" --grades "16 44 22 27 11" --level 0
simulate --data-dir "$data" --grades "16 44 22 27 11 2147483647"
simulate --data-dir "$data" --grades "16 44 22 27 2147483647"
simulate --data-dir "$data" --grades "16 44 22 27 11" --plan spirit --target 99999999
simulate --data-dir "$data" --species 沒有這種寵物
EOF

# An unknown subcommand: the general usage on stderr.
"$CLI" frobnicate >"$out" 2>"$err"
rc=$?
if [[ $rc -ne 2 || -s "$out" || ! -s "$err" ]]; then
  echo "FAIL unknown command: exit $rc"
  fail=1
fi
exit $fail
