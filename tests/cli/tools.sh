#!/bin/bash
# zorvane-cli price / catch-range / estimate / ability-search end to end.
set -u
fail=0
err=$(mktemp)
data=$(mktemp -d)
trap 'rm -rf "$err" "$data"' EXIT
source "$(dirname "$0")/lib/checks.bash"

check "price example" "入手等級：1，已自動修改
普" "$("$CLI" price --level 10 --price 1090)"
check "price gold" "入手等級：4，已自動修改
金" "$("$CLI" price --level 10 --price 1140 --card 金)"
status "price too low" 2 "$CLI" price --level 10 --price 10
status "price no level" 2 "$CLI" price --price 1090
status "price bad card" 2 "$CLI" price --level 10 --price 1090 --card 鑽
status "price help" 0 "$CLI" price --help

out=$("$CLI" catch-range --grades "22 26 17 19 16" --level 1)
check "catch level 1 header" "             血  魔 攻 防 敏  精  回" "$(echo "$out" | head -1)"
check "catch level 1 lines" 6 "$(echo "$out" | wc -l)"
out=$("$CLI" catch-range --grades "22 26 17 19 16" --level 5 --series 1)
check "catch level 5 poison" "中毒：4/4/5" "$(echo "$out" | sed -n 2p)"
check "catch level 5 series 1" 1 "$(echo "$out" | sed -n 3p | grep -c '^1系 五圍最低值：')"
status "catch bad grades" 2 "$CLI" catch-range --grades "1 2 3"
# Species whose grades are not known: refused, never computed with grades 0.
for args in "catch-range --species 無頭騎士" "estimate --species 無頭騎士 --level 30 --hpmp 900,300 --attr 血"; do
  read -ra words <<<"$args"
  status "$args refused" 2 "$CLI" "${words[@]}"
  check "$args message" 1 "$(grep -c '檔次資料錯誤！' "$err")"
done
status "catch unknown species grades typed" 0 "$CLI" catch-range --species 無頭騎士 --grades "20 20 20 20 20"
status "catch bad series" 2 "$CLI" catch-range --grades "22 26 17 19 16" --series 2

"$CLI" estimate --grades "22 26 17 19 16" --level 30 --hpmp "900 300" --attr 血 >/dev/null 2>"$err"
rc=$?
check "estimate runs" 1 "$([ $rc -eq 0 ] || [ $rc -eq 2 ] && echo 1 || echo 0)"
status "estimate level error" 2 "$CLI" estimate --grades "22 26 17 19 16" --level 3 --obtained 5 --hpmp "100 100"
"$CLI" estimate --grades "22 26 17 19 16" --level 3 --obtained 5 --hpmp "100 100" 2>"$err" >/dev/null
check "estimate level message" "zorvane-cli estimate: 等級輸入錯誤" "$(cat "$err")"
status "estimate bad attr" 2 "$CLI" estimate --grades "22 26 17 19 16" --level 30 --hpmp "1 2" --attr 力

status "ability-search level 1" 2 "$CLI" ability-search --data-dir "$data" --level 1 --hp 100
status "ability-search ok" 0 "$CLI" ability-search --data-dir "$data" --level 30 --hp 100
check "ability-search records its achievement" 1 "$(grep -c 邁向新的領域 "$data/mypet.ini")"
status "ability-search kind 野 without titles" 2 "$CLI" ability-search --data-dir "$data" --level 30 --hp 100 --kind 野
exit $fail
