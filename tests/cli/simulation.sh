#!/bin/bash
# zorvane-cli simulate / library end to end, in a temporary data directory.
set -u
fail=0
dir=$(mktemp -d)
err=$(mktemp)
trap 'rm -rf "$dir" "$err"' EXIT
source "$(dirname "$0")/lib/checks.bash"
sim() { "$CLI" simulate --data-dir "$dir" "$@"; }
lib() { "$CLI" library --data-dir "$dir" "$@"; }
field() { grep "^$1: " | head -1 | sed "s/^$1: //"; }

base=(--grades "16 44 22 27 11" --bonus "2 2 2 2 2" --level 10)
out=$(sim "${base[@]}")
check "level" 10 "$(echo "$out" | field 等級)"
check "free" 9 "$(echo "$out" | field 剩餘點數)"
check "obtained bp" "力量: 9.2" "$(sim --grades "16 44 22 27 11" | grep '^力量')"

out=$(sim "${base[@]}" --levels 5 --add 力=5)
check "levelled" 15 "$(echo "$out" | field 等級)"
check "added" "+5" "$(echo "$out" | field 力量 | awk '{print $2}')"
check "free after add" 9 "$(echo "$out" | field 剩餘點數)"

# Automatic allocation puts every point into 力量 while under half.
out=$(sim "${base[@]}" --primary 力)
check "auto" "+9" "$(echo "$out" | field 力量 | awk '{print $2}')"

# Speed plan: ten numbers on the first plan line, the first 0.
out=$(sim --grades "16 44 22 27 11" --plan speed --ref 1 --target 12)
seq=$(echo "$out" | sed -n '/^加點序列:/{n;p}')
check "plan first line" 10 "$(echo "$seq" | wc -w)"
check "plan first zero" 0 "$(echo "$seq" | awk '{print $1}')"
echo "$out" | grep -q '^加點：' || { echo "FAIL plan text"; fail=1; }

# Spirit plan with 魔法 taking everything.
out=$(sim --grades "16 44 22 27 11" --plan spirit --target 21 --spirit 500 --catch-up 魔)
echo "$out" | grep -q '^加點：0體0力0防0敏20魔$' || { echo "FAIL spirit plan: $out"; fail=1; }

# The same plans as data (--json): the numbers the text shows, and the pet as without a plan.
for plan in "speed --ref 1 --target 12" "spirit --target 21 --spirit 500 --catch-up 魔"; do
  # shellcheck disable=SC2086
  text=$(sim --grades "16 44 22 27 11" --plan $plan)
  # shellcheck disable=SC2086
  json=$(sim --grades "16 44 22 27 11" --plan $plan --json)
  python3 -c '
import json, re, sys
d, text, plain = json.loads(sys.argv[1]), sys.argv[2], json.loads(sys.argv[3])
p = d.pop("plan")
assert d == plain, "the pet itself changed"
lines = text.splitlines()
stats_line = next(i for i, l in enumerate(lines) if l.startswith("加點：")) - 1
assert lines[stats_line].split() == [str(v) for v in p["shown_stats"]], (lines[stats_line], p)
assert "".join(f"{n}{a}" for n, a in zip(p["points"], "體力防敏魔")) == lines[stats_line + 1][3:], p
if p["kind"] == "speed":
    seq = " ".join(lines[lines.index("加點序列:") + 1:]).split()
    assert [int(v) for v in seq] == p["sequence"] and len(seq) == p["target_level"] == 12, p
    assert p["short_of"] is None and p["short_by"] == 0
else:
    assert "sequence" not in p and p["target_level"] == 21 and p["points"] == [0, 0, 0, 0, 20]
    short = re.search(r"精神未到目標，還差(\d+)", text)
    assert (p["short_of"], p["short_by"]) == (("精神", int(short.group(1))) if short else (None, 0)), p
' "$json" "$text" "$(sim --grades "16 44 22 27 11" --json)" || { echo "FAIL plan as JSON: $plan"; fail=1; }
done

# Save, list, show, rename, delete. A pet without a species needs a name to be saved.
status "save without a name" 2 sim "${base[@]}" --save
check "nothing saved" 0 "$(lib list | wc -l)"
sim "${base[@]}" --name 甲 --add 體=3 --save >/dev/null
sim "${base[@]}" --name 乙 --levels 2 --save >/dev/null
sim "${base[@]}" --name 丙 --levels 4 --save >/dev/null
check "list count" 3 "$(lib list | wc -l)"
check "list sort" "3" "$(lib list --sort 等級 | head -1 | awk '{print $1}')"
check "show numbers" "數值: 16 44 22 27 11 2 2 2 2 2 1 0 20 10 3 0 0 0 0 0 0 0 0 0 16 44 22 27 11 -1 0 0 0 0 0" \
  "$(lib show 1 | grep '^數值')"
out=$(sim --entry 1)
check "reload level" 10 "$(echo "$out" | field 等級)"
check "reload added" "+3" "$(echo "$out" | field 體力 | awk '{print $2}')"
lib rename 2 新名字 >/dev/null
check "renamed" 1 "$(lib show 2 | head -1 | grep -c '\.新名字$')"
lib delete 1 >/dev/null
check "after delete" 2 "$(lib list | wc -l)"
check "renumbered" 1 "$(lib show 1 | head -1 | grep -c '\.新名字$')"

status "simulate help" 0 "$CLI" simulate --help
status "library help" 0 "$CLI" library --help
status "no load" 2 sim --levels 3
status "bad drops" 2 sim --grades "1 2 3 4 5" --drops "1 2"
status "bad entry" 2 sim --entry 9
status "bad add" 2 sim "${base[@]}" --add 力
status "below load level" 2 sim "${base[@]}" --levels -1
status "show missing" 2 lib show 7
status "bad subcommand" 2 lib frobnicate
# A species whose grades are not known is refused, and nothing is saved for it.
before=$(lib list 2>/dev/null | wc -l)
status "unknown grades refused" 2 sim --species 無頭騎士 --level 10 --save
check "unknown grades message" 1 "$(grep -c '檔次資料錯誤！' "$err")"
check "unknown grades saves nothing" "$before" "$(lib list 2>/dev/null | wc -l)"
status "unknown grades with typed grades" 0 sim --species 無頭騎士 --grades "20 20 20 20 20" --level 10

# Refused writes say why on stderr, exit 2 and leave the file as it was.
status "blank rename" 2 lib rename 1 "   "
grep -q "名字不能是空白" "$err" || { echo "FAIL blank rename message"; fail=1; }
status "rename with bytes that are not UTF-8" 2 lib rename 1 $'\xff\xfe\xc0\xaf'
check "name kept" 1 "$(lib show 1 | head -1 | grep -c '\.新名字$')"
before=$(cat "$dir/mypet.ini")
chmod 444 "$dir/mypet.ini"
status "read-only delete" 2 lib delete 1
grep -q "唯讀" "$err" || { echo "FAIL read-only message: $(cat "$err")"; fail=1; }
status "read-only save" 2 sim "${base[@]}" --name 丁 --save
check "read-only file unchanged" "$before" "$(cat "$dir/mypet.ini")"
chmod 644 "$dir/mypet.ini"
status "plan above level 160" 2 sim --grades "16 44 22 27 11" --level 170 --plan speed
grep -q "160" "$err" || { echo "FAIL plan message"; fail=1; }

# The first write of the day from the command line takes the day's copy first.
rm -f "$dir"/*副本*
sed -i '/^備份日期=/d' "$dir/spetdata.ini"
lib rename 1 再改 >/dev/null
check "daily copy" 1 "$(ls "$dir" | grep -c '^mypet 副本 ')"
check "copy holds the file before the write" "$before" "$(cat "$dir"/mypet\ 副本\ *)"

# Two command-line writers at once: every change is kept.
for i in $(seq 1 8); do sim "${base[@]}" --name "並$i" --save >/dev/null & done
wait
check "concurrent saves" 10 "$(lib list | wc -l)"

# The whole command line is checked before the first save: a mistake after --save saves
# nothing (a retry would save the pet twice).
before=$(cat "$dir/mypet.ini")
for bad in "--level 5" "--levels x" "--add 力" "--view sideways" "--levels -3" "--plan standard" "--frobnicate 1"; do
  # shellcheck disable=SC2086
  status "save then $bad" 2 sim --species 虎人 --level 33 --save $bad
  check "save then $bad: nothing saved" "$before" "$(cat "$dir/mypet.ini")"
done
status "save then a plan past 160" 2 sim --species 虎人 --level 170 --save --plan speed
check "save then a plan past 160: nothing saved" "$before" "$(cat "$dir/mypet.ini")"

# Lines the list cannot show under their own number: a gap, a repeated number, a damaged
# line and CR line ends. Every pet stays listed or is said, with its line; writes keep them.
entry() { sed -n "s/^編號$1=//p" "$dir/mypet.ini" | head -1; }
one=$(entry 1)
two=$(entry 2)
printf '[我的寵物庫]\n編號1=%s\n編號3=%s\n編號3=%s\n編\377\3761=%s\n' "$one" "$two" "$one" "$two" >"$dir/mypet.ini"
check "gap and repeat: listed" "1 2 3" "$(lib list 2>"$err" | awk '{printf "%s%s", s, $1; s=" "}')"
grep -q "寵物庫有 1 筆沒有列出（mypet.ini 第 5 行）" "$err" || { echo "FAIL list notice: $(cat "$err")"; fail=1; }
grep -q "第 4 行（編號3）的編號重複，列為第 2 隻" "$err" || { echo "FAIL repeat notice: $(cat "$err")"; fail=1; }
lib show 3 >/dev/null 2>&1 || { echo "FAIL entry after a gap not reachable"; fail=1; }
lib delete 1 >/dev/null 2>"$err"
check "delete before a repeat keeps it" 2 "$(lib list 2>/dev/null | wc -l)"
check "damaged line kept" 1 "$(grep -c -v -e '^編號[0-9]*=' -e '^\[' "$dir/mypet.ini")"
printf '[我的寵物庫]\r編號1=%s\r編號2=%s\r' "$one" "$two" >"$dir/mypet.ini"
check "CR line ends" 2 "$(lib list | wc -l)"
exit $fail
