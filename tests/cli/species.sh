#!/bin/bash
# End-to-end runs of `zorvane-cli species`.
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

tiger="虎人  檔次 22 26 17 19 16  倍率 20  野獸系  地30 風70  技能 8  分類 野獸系"
check "by name" "$tiger" "$("$CLI" species --data-dir "$dir" 虎人)"
check "by pinyin key" "$tiger" "$("$CLI" species --data-dir "$dir" hr | head -1)"
check "exact key with a trailing blank" "鬼靈" "$("$CLI" species --data-dir "$dir" 'gl ' | cut -d' ' -f1)"
# The current server's table adds species whose keys hold "gl" too; two are built-in ones.
check "key part without the blank" "2" "$("$CLI" species --data-dir "$dir" gl | grep -vc '分類 永恆初心')"
check "simplified characters" "鬼靈" "$("$CLI" species --data-dir "$dir" 鬼灵 | head -1 | cut -d' ' -f1)"
check "unknown grades" "聖誕靴怪  檔次未知  倍率 20  種族未知  技能 0" "$("$CLI" species --data-dir "$dir" 聖誕靴怪)"
check "as JSON" '{"matches":[{"name":"虎人","key":"hr","grades":[22,26,17,19,16],"rate":20,"race":"野獸系","elements":{"地":30,"水":0,"火":0,"風":70},"skills":8,"categories":["野獸系"],"custom":false}]}' \
  "$("$CLI" species --json --data-dir "$dir" '虎人 ')"
check "as JSON, grades not known" '"grades":null' "$("$CLI" species --json --data-dir "$dir" 聖誕靴怪 | grep -o '"grades":null')"
ZORVANE_DATA_DIR="$dir" "$CLI" species 沒有這種寵物 >/dev/null 2>&1
check "no match exits 2" "2" "$?"
"$CLI" species --data-dir "$dir" >/dev/null 2>&1
check "missing query exits 2" "2" "$?"

# Custom species from spetdata.ini are searched too.
printf '[自製寵物]\n數量=1\n編號1=炎龍,30 30 30 30 30 20 7 0 0 100 0 7 \n' > "$dir/spetdata.ini"
check "custom species" "炎龍  檔次 30 30 30 30 30  倍率 20  龍系  火100  技能 7  分類 自定義" \
  "$("$CLI" species --data-dir "$dir" 炎龍 | grep 自定義)"
exit $fail
