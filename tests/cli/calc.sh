#!/bin/bash
# End-to-end runs of `zorvane-cli calc`.
set -u
fail=0
check() {  # name expected actual
  if [[ "$2" != "$3" ]]; then
    echo "FAIL $1"; echo "  expected: $2"; echo "  actual:   $3"; fail=1
  else
    echo "ok   $1"
  fi
}

# The answer, and the pets caught at 19 with their points split that fit too.
ghost_answer=$'計算結果：\n 0檔 0 0 0 0 0 22222 0系100% 19練\n另有53個以上19級入手、加點分散的解同樣吻合；若曾分散加點，請填入手等級19並用混加計算\n（以上概率只在列出的解中計算，不含加點分散的解）'
out=$("$CLI" calc --stats "90血1327魔2694攻363防453敏286" --level 90 --grades "9 21 27 25 33" --species 鬼靈)
check "levelled pet found at its catch level" "$ghost_answer" "$out"

out=$("$CLI" calc --stats "９０血１３２７魔２６９４攻３６３防４５３敏２８６" --species 鬼靈)
check "full-width digits" "$ghost_answer" "$out"

out=$("$CLI" calc --stats "0 1 2 3 4")
check "stats below those of BP 0 have no answer" "無解，請參考BP檢查設定和輸入" "$(head -1 <<<"$out")"

# 智 finds nothing for a pet with one point added after catching; 體 finds it and says so.
out=$("$CLI" calc --stats "669 888 142 81 75" --grades "38 20 8 14 49" --obtained-level 28 --level 29)
check "smart mode falls back to a single-attribute mode" "智無解，以下為體模式的結果" "$(head -1 <<<"$out")"
json=$("$CLI" calc --stats "669 888 142 81 75" --grades "38 20 8 14 49" --obtained-level 28 --level 29 --json)
check "json fallback mode" '"fallback_mode":"體"' "$(grep -o '"fallback_mode":"[^"]*"' <<<"$json")"

# One digit too many in 敏: the fix with its one answer.
out=$("$CLI" calc --stats "90鬼靈 1327 2694 363 453 2860")
check "no answer: the slip that was made" "敏 2860 多打一位？改成 286 有 1 個解" "$(grep -F '改成 286 ' <<<"$out")"
json=$("$CLI" calc --stats "90鬼靈 1327 2694 363 453 2860" --json)
check "json correction" '"stats":"1327 2694 363 453 286"' "$(grep -o '"stats":"1327 2694 363 453 286"' <<<"$json" | head -1)"
check "json correction to take" '"take":{"stats":"1327 2694 363 453 286","level":"90","species":"鬼靈"}' "$(grep -o '"take":{"stats":"1327 2694 363 453 286"[^}]*}' <<<"$json")"

# The forum line without its species: the species that fit are named.
out=$("$CLI" calc --stats "90血1327魔2694攻363防453敏286")
check "no species: the species that fit" "可能是：鬼靈（0檔，1個解）" "$(grep -F '可能是：' <<<"$out")"
json=$("$CLI" calc --stats "90血1327魔2694攻363防453敏286" --json)
check "json species fits" '"take":{"species":"鬼靈"}' "$(grep -o '"take":{"species":"鬼靈"}' <<<"$json")"

# The split-points note followed as written: 入手等級 19 and 混加, no kind chosen.
out=$("$CLI" calc --stats "90血1327魔2694攻363防453敏286" --species 鬼靈 --obtained-level 19 --mode 混加 --view full)
check "the note followed as written has answers" " 0檔 |360.37|544.19" "$(sed -n 2p <<<"$out" | grep -o '^ 0檔 |360.37|544.19')"

out=$("$CLI" calc --stats "1妖狐91 105 40 32 33" --grades "18 30 11 25 26")
check "wild pet header" "計算結果： " "$(head -1 <<<"$out")"
check "wild pet first answer" " 4檔  1 0 1 3 1 12.75%" "$(sed -n 2p <<<"$out")"

json=$("$CLI" calc --stats "1妖狐91 105 40 32 33" --grades "18 30 11 25 26" --json)
check "json path" '"path":"wild"' "$(grep -o '"path":"[a-z]*"' <<<"$json")"
check "json count" '"count":4' "$(grep -o '"count":[0-9]*' <<<"$json")"
check "json mode" '"mode":"智"' "$(grep -o '"mode":"[^"]*"' <<<"$json")"
if command -v python3 >/dev/null; then
  python3 -c 'import json,sys; d=json.load(sys.stdin); assert len(d["answers"])==4 and len(d["answers"][0]["x"])==5 and d["lines"][0]=="計算結果： "' <<<"$json" \
    && echo "ok   json parses" || { echo "FAIL json parses"; fail=1; }
  json=$("$CLI" calc --stats "90血1327魔2694攻363防453敏286" --level 90 --grades "9 21 27 25 33" --species 鬼靈 --json)
  python3 -c 'import json,sys; d=json.load(sys.stdin); a=d["answers"][0]; assert d["path"]=="levelled" and a["points"]==[0,0,0,0,71] and a["obtained_level"]==19 and a["tolerant"] is False and len(a["stats"])==7 and d["split_point_answers"]==53 and d["split_point_level"]==19 and d["split_point_answers_is_lower_bound"] is True' <<<"$json" \
    && echo "ok   levelled json" || { echo "FAIL levelled json"; fail=1; }
fi

# The series stands one blank clear of the last grade column, under its title 系.
out=$("$CLI" calc --stats "90血1327魔2694攻363防453敏286" --level 90 --grades "9 21 27 25 33" --species 鬼靈 --view full)
check "full view table" " 0檔 |360.37|544.19|108.981|132.312|89.69|  0 |  0 |  0 |  0 |+71,0| 0 100% 22222 19練" "$(sed -n 2p <<<"$out")"

out=$("$CLI" calc --stats "90血1327魔2694攻363防453敏286" --level 90 --species 鬼靈)
check "species from the catalogue" "$ghost_answer" "$out"
"$CLI" calc --stats "1 2 3 4 5" --species 不存在的寵物 >/dev/null 2>&1
check "unknown species" 2 $?

out=$("$CLI" calc --stats "9999 1 1 1 9999" --level 50 --mode 混加)
check "mixed without grades" "混加模式必須輸入檔次資料" "$out"

# Bad arguments: exit status 2 and a message on stderr.
for args in "" "--stats" "--stats 1" "--stats abc" "--stats 1,2,3,4,5 --mode 飛" "--stats 1,2,3,4,5 --condition 9" \
            "--stats 1,2,3,4,5 --view wide" "--stats 1,2,3,4,5 --bogus" "--stats 1,2,3,4,5 --specified 1" \
            "--stats 1,2,3,4,5,6,7,8,9" "--stats 1,2,3,4,5 --level -3"; do
  # shellcheck disable=SC2086
  err=$("$CLI" calc $args 2>&1 >/dev/null); rc=$?
  if [[ $rc -ne 2 || -z "$err" ]]; then echo "FAIL bad args '$args' rc=$rc"; fail=1; else echo "ok   bad args '$args'"; fi
done

# Unusual but usable input runs and exits 0.
for s in "0 0 0 0 0" "99999999999 1 1 1 1" "-5 -5 -5 -5 -5"; do
  "$CLI" calc --stats "$s" --level 1 >/dev/null 2>&1; rc=$?
  [[ $rc -eq 0 ]] && echo "ok   odd stats '$s'" || { echo "FAIL odd stats '$s' rc=$rc"; fail=1; }
done
exit $fail
