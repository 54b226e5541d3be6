#!/bin/bash
# The current server's species table beside the built-in one: which table's grades a
# calculation takes and says it took, the other table when the chosen one finds nothing,
# names written another way, and names no table knows.
set -u
fail=0
check() {  # name expected actual
  if [[ "$2" != "$3" ]]; then
    echo "FAIL $1"; echo "  expected: $2"; echo "  actual:   $3"; fail=1
  else
    echo "ok   $1"
  fi
}
has() {  # name needle haystack
  if [[ "$3" == *"$2"* ]]; then echo "ok   $1"; else echo "FAIL $1: no [$2] in"; echo "$3" | head -20; fail=1; fi
}
hasnt() {  # name needle haystack
  if [[ "$3" != *"$2"* ]]; then echo "ok   $1"; else echo "FAIL $1: [$2] in"; echo "$3" | head -20; fail=1; fi
}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
calc() { "$CLI" calc --data-dir "$dir" "$@"; }
stats() { "$CLI" stats --bp "$1" | cut -d' ' -f1-5; }

# A species only the current server's table has: answers, and the table named.
out=$(calc --stats "25光明天使 738 364 240 113 90")
hasnt "光明天使 answers" "無解" "$out"
check "光明天使 table named" "檔次依永恆初心資料" "$(echo "$out" | tail -1)"
json=$(calc --stats "25光明天使 738 364 240 113 90" --json)
has "光明天使 grades in JSON" '"speciesGrades":[46,40,14,19,6]' "$json"
has "光明天使 table in JSON" '"grades_edition":"永恆初心"' "$json"
out=$(calc --stats "1神聖翼龍 $(stats "3.6 1.6 3.2 9 9.6")")
has "神聖翼龍 answers" " 0檔  2 2 2 2 2" "$out"
check "神聖翼龍 table named" "檔次依永恆初心資料" "$(echo "$out" | tail -1)"

# 板龍: other grades in the two tables. A pet of the current table's grades…
current=$(stats "6.8 2.8 5.8 3.4 8.2")
out=$(calc --edition 永恆初心 --stats "1板龍 $current")
has "current pet, 永恆初心 chosen" " 0檔  2 2 2 2 2 100%" "$out"
check "current pet, 永恆初心 chosen: table named" "檔次依永恆初心資料" "$(echo "$out" | tail -1)"
out=$(calc --stats "1板龍 $current")
has "current pet, 原版 chosen: answers" " 0檔  2 2 2 2 2 100%" "$out"
check "current pet, 原版 chosen: falls back" "原版資料無解，改依永恆初心資料" "$(echo "$out" | tail -1)"
out=$(calc --species 板龍 --edition 原版 --stats "$current")
check "species field falls back too" "原版資料無解，改依永恆初心資料" "$(echo "$out" | tail -1)"
# … and one of the built-in grades.
original=$(stats "7 8 6 2 2")
out=$(calc --stats "1板龍 $original")
has "built-in pet, 原版 chosen" " 0檔  2 2 2 2 2 100%" "$out"
hasnt "built-in pet, 原版 chosen: nothing to say" "資料" "$out"
out=$(calc --edition 永恆初心 --stats "1板龍 $original")
check "built-in pet, 永恆初心 chosen: falls back" "永恆初心資料無解，改依原版資料" "$(echo "$out" | tail -1)"
json=$(calc --edition 永恆初心 --stats "1板龍 $original" --json)
has "fallback in JSON" '"grades_edition":"原版","other_edition_tried":true' "$json"
json=$(echo "{\"stats\":\"1板龍 $current\",\"edition\":\"永恆初心\"}" | "$CLI" calc --batch --data-dir "$dir")
has "edition of a JSON request" '"grades_edition":"永恆初心"' "$json"
hasnt "edition of a JSON request: no fallback" 'other_edition_tried' "$json"
# The edition remembered in mypet.ini, unless --edition says otherwise.
printf '[設定]\n伺服器版本=永恆初心\n' > "$dir/mypet.ini"
check "remembered edition" "檔次依永恆初心資料" "$(calc --stats "1板龍 $current" | tail -1)"
check "--edition over the remembered one" "原版資料無解，改依永恆初心資料" \
  "$(calc --edition 原版 --stats "1板龍 $current" | tail -1)"
rm "$dir/mypet.ini"
calc --edition 新版 --stats "1板龍 $current" >/dev/null 2>&1
check "unknown edition exits 2" 2 $?

# Names written another way, in a line and in the species field.
gundam=$(stats "8.4 4.8 4 7.4 2.4")
for line in "1機甲G1型 $gundam" "1機甲Ｇ１型 $gundam" "<機甲G1型> $gundam"; do
  has "line [$line]" '"speciesGrades":[40,22,18,35,10]' "$(calc --stats "$line" --json)"
done
has "variant characters in a line" '"speciesGrades":[41,36,16,16,16]' \
  "$(calc --stats "1改造殭屍 100 100 30 30 30" --json)"
has "brackets around a built-in name" '"speciesGrades":[26,49,22,22,8]' \
  "$(calc --stats "<改造烈風哥布林> 100 100 30 30 30" --json)"
has "a bracketed number after the name in a line" '"speciesGrades":[46,40,14,19,6]' \
  "$(calc --stats "25光明天使 <11> 738 364 240 113 90" --json)"
hasnt "a bracketed number after the name is no stat" "無解" "$(calc --stats "25光明天使 <11> 738 364 240 113 90")"
has "species field with a bracketed tail" '"speciesGrades":[46,40,14,19,6]' \
  "$(calc --species "光明天使 <11>" --stats "738 364 240 113 90" --level 25 --json)"
has "species field with variant characters" '"speciesGrades":[41,36,16,16,16]' \
  "$(calc --species 改造殭屍 --stats "100 100 30 30 30" --json)"

# A name no table knows is named first, with the known names closest to it.
unknown="不認識的寵物名：測試獸，可在寵物資料窗口添加自定義寵物，或輸入最高檔次"
check "unknown name in a line, text" "$unknown" "$(calc --stats "25測試獸 738 364 240 113 90" | head -1)"
json=$(calc --stats "25測試獸 738 364 240 113 90" --json)
has "unknown name in a line, JSON" '"unknown_name":"測試獸","name_suggestions":[]' "$json"
has "unknown name in a line, JSON lines" "\"lines\":[\"$unknown\"" "$json"
hasnt "a line without a name names none" "unknown_name" "$(calc --stats "90血1327魔2694攻363防453敏286" --json)"
out=$(calc --species 光明天便 --stats "738 364 240 113 90" 2>&1)
check "unknown species field without grades" \
  "zorvane-cli calc: 不認識的寵物名：光明天便，可在寵物資料窗口添加自定義寵物，或輸入最高檔次；相近的寵物名：光明天使" "$out"
json=$(echo '{"stats":"738 364 240 113 90","species":"光明天便"}' | "$CLI" calc --batch --data-dir "$dir")
has "unknown species field, JSON" '"unknown_name":"光明天便","name_suggestions":["光明天使"]' "$json"
out=$(calc --species 光明天便 --grades "46 40 14 19 6" --level 25 --stats "738 364 240 113 90")
check "unknown species field with grades: named first" "不認識的寵物名：光明天便，可在寵物資料窗口添加自定義寵物，或輸入最高檔次" \
  "$(echo "$out" | head -1)"
check "unknown species field with grades: suggestions" "相近的寵物名：光明天使" "$(echo "$out" | sed -n 2p)"
hasnt "unknown species field with grades: answers" "無解" "$out"

# The species command lists the new species and says whose grades it shows.
check "species of the current table" \
  "光明天使  檔次 46 40 14 19 6  倍率 20  種族未知  技能 0  分類 永恆初心  檔次依永恆初心資料" \
  "$("$CLI" species --data-dir "$dir" 光明天使)"
check "species by its pinyin" "光明天使" "$("$CLI" species --data-dir "$dir" 'gmts ' | cut -d' ' -f1)"
check "species in simplified characters" "神聖翼龍" "$("$CLI" species --data-dir "$dir" 神圣翼龙 | cut -d' ' -f1)"
check "species, 永恆初心 chosen" \
  "板龍  檔次 32 12 27 15 39  倍率 20  金屬系  地80 風20  技能 7  分類 金屬系  檔次依永恆初心資料  原版檔次 33 38 28 8 8" \
  "$("$CLI" species --data-dir "$dir" --edition 永恆初心 板龍)"
has "species JSON, the other grades" '"other_grades":[32,12,27,15,39],"other_edition":"永恆初心"' \
  "$("$CLI" species --data-dir "$dir" --json 板龍)"
# Other commands that look a species up take the chosen table's grades too.
has "simulate, 永恆初心 chosen" "體力: 6.8" "$("$CLI" simulate --data-dir "$dir" --edition 永恆初心 --species 板龍 --view current)"
has "simulate, 原版" "體力: 7.0" "$("$CLI" simulate --data-dir "$dir" --species 板龍 --view current)"
has "simulate, a new species" "名稱: 光明天使" "$("$CLI" simulate --data-dir "$dir" --species 光明天使 --view current)"
exit $fail
