#!/bin/bash
# `zorvane-cli calc` on a huge search (time limit, Ctrl+C), with the titles layer of the
# user store, and with the write-backs to user-defined species and rush pets.
set -u
fail=0
check() {  # name expected actual
  if [[ "$2" != "$3" ]]; then
    echo "FAIL $1"; echo "  expected: $2"; echo "  actual:   $3"; fail=1
  else
    echo "ok   $1"
  fi
}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# Ratio 1 makes the wild search enormous (the more so in a poor condition, whose reduced
# 攻擊 and 防禦 narrow nothing), and grades that fit none of its candidates keep it from
# ending early; without the candidate limit (--work-limit 0) it runs for seconds, so a time
# limit and Ctrl+C stop it and say so. (timeout only guards against a hang.)
big=(calc --stats "2654 5388 726 906 572" --ratio 1 --condition 3 --grades "40 40 40 40 40" --work-limit 0
  --data-dir "$dir")
out=$(timeout 60 "$CLI" "${big[@]}" --time-limit 0.01 2>"$dir/err"); rc=$?
check "time limit: exit status" 3 "$rc"
check "time limit: note after the lines" "計算超過時間限制（0.01秒）已中斷，以上為中斷前找到的部分結果" "$(tail -1 <<<"$out")"
check "time limit: note on stderr" "zorvane-cli calc: 計算超過時間限制（0.01秒）已中斷，以上為中斷前找到的部分結果" "$(cat "$dir/err")"
json=$(timeout 60 "$CLI" "${big[@]}" --time-limit 0.01 --json 2>/dev/null)
check "time limit: json" '"completed":false,"interrupted":"time-limit"' \
  "$(grep -o '"completed":false' <<<"$json"),$(grep -o '"interrupted":"[a-z-]*"' <<<"$json")"

# Ctrl+C stops the search the same way and prints what was found.
# The program runs as the script's own background job, not under timeout: timeout catches
# SIGINT itself, so the program would start with the default action and die of a signal
# sent before it set up its handler (as on a loaded machine). A background job of a script
# starts with SIGINT ignored, so an early signal is lost, not fatal; it is sent again after
# a pause while the program still runs, and a hang is ended after 40 tries.
"$CLI" "${big[@]}" --time-limit 0 >"$dir/out" 2>/dev/null &
pid=$!
for _ in $(seq 1 40); do
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || break
  kill -INT "$pid" 2>/dev/null
  for _ in 1 2 3 4; do kill -0 "$pid" 2>/dev/null && sleep 0.5; done
  kill -0 "$pid" 2>/dev/null || break
done
kill -KILL "$pid" 2>/dev/null
wait "$pid"; rc=$?
check "Ctrl+C: exit status" 130 "$rc"
check "Ctrl+C: note" "計算已被中斷（Ctrl+C），以上為中斷前找到的部分結果" "$(tail -1 "$dir/out")"

for bad in -1 abc "" 1e99; do
  "$CLI" calc --stats "1 2 3 4 5" --time-limit "$bad" >/dev/null 2>&1
  check "bad --time-limit '$bad'" 2 $?
  "$CLI" calc --stats "1 2 3 4 5" --work-limit "$bad" >/dev/null 2>&1
  check "bad --work-limit '$bad'" 2 $?
done

# The candidate limit: the same pet says it was cut short, and the same limit cuts it at the
# same place every time.
first=$("$CLI" calc --stats "91 105 40 32 33" --level 1 --ratio 1 --work-limit 20000 --json --data-dir "$dir")
second=$("$CLI" calc --stats "91 105 40 32 33" --level 1 --ratio 1 --work-limit 20000 --json --data-dir "$dir")
check "work limit: cut short" '"completed":false' "$(grep -o '"completed":false' <<<"$first")"
check "work limit: repeatable" "$first" "$second"

# Titles layer switched on in the user store, four of the five mantises calculated:
# the fifth pays the set out once, with its message after the lines.
cat >"$dir/mypet.ini" <<'INI'
[寵物愛好者]
開啟=無賴模式·開
螳螂=1
赤目螳螂=1
死灰螳螂=1
致命螳螂=1
INI
out=$("$CLI" calc --data-dir "$dir" --species 殺人螳螂 --stats "1 2 3 4 5")
check "titles: set paid out" "！螳螂愛好者！~ ^o^" "$(tail -1 <<<"$out")"
check "titles: title stored" 1 "$(grep -c '^螳螂愛好者=' "$dir/mypet.ini")"
check "titles: set keys removed" 0 "$(grep -c '^赤目螳螂=' "$dir/mypet.ini")"
check "titles: one calculation counted" "計算次數=1" "$(grep '^計算次數=' "$dir/mypet.ini")"
out=$("$CLI" calc --data-dir "$dir" --species 殺人螳螂 --stats "1 2 3 4 5" --json)
check "titles: no second payout" "" "$(grep -o '"title":"[^"]*"' <<<"$out")"
check "titles: second calculation counted" "計算次數=2" "$(grep '^計算次數=' "$dir/mypet.ini")"
check "titles: species recorded again" "殺人螳螂=1" "$(grep '^殺人螳螂=' "$dir/mypet.ini")"

# A user-defined species whose grades the answers prove too low, and a rush pet.
cat >"$dir/spetdata.ini" <<'INI'
[檢查資料]
版本=x
[自製寵物]
數量=2
編號1=測試獸,24 24 24 24 24 20 3 10 0 0 0 7 |046;-1.
編號2=測試·沖,0 0 0 0 0 20 10 0 0 0 0 0 |temp;-1.
INI
"$CLI" calc --data-dir "$dir" --species 測試獸 --mode 體 --level 40 --stats "1190 871 211 222 156 109 159" >/dev/null
check "custom species: grades raised" "編號1=測試獸,28 27 26 28 25 20 3 10 0 0 0 7 |046;-1." "$(grep '^編號1=' "$dir/spetdata.ini")"
"$CLI" calc --data-dir "$dir" --species 測試·沖 --mode 體 --level 60 --stats "1476 1098 271 219 219 106 177" >/dev/null
check "rush pet: lowest grades recorded" "編號2=測試·沖,0 0 0 0 0 20 10 0 0 0 0 0 |temp;-1.最低檔[20 25 15 30 22]" \
  "$(grep '^編號2=' "$dir/spetdata.ini")"
# Smart rules come with the "自由" unlock: a rule takes 虎人 as freshly caught at 12.
wild12="288 256 86 75 58"
# Without a rule the levelled search and its retries come first; finding nothing exact,
# the smart mode tries the wild path too (the rule takes it at once, see the unit test).
check "smart rules: none" '"path":"wild"' \
  "$("$CLI" calc --data-dir "$dir" --species 虎人 --level 12 --stats "$wild12" --json | grep -o '"path":"[a-z]*"')"
printf '[秘笈]\n自由=ZV秘笈·自由·開\n[智慧規則]\n寵物1=虎人,12 12 0 0.[說明]\n' >"$dir/mypet.ini"
check "smart rules: wild at 12" '"path":"wild","count":1' \
  "$("$CLI" calc --data-dir "$dir" --species 虎人 --level 12 --stats "$wild12" --json | grep -o '"path":"[a-z]*","count":[0-9]*')"
exit $fail
