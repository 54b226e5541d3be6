#!/bin/bash
# Where the command line writes and where it must not: commands that only read leave the
# data directory as it was, a link out of the data directory is never written through,
# and a lock that cannot be taken stops the write with a message.
set -u
fail=0
dir=$(mktemp -d)
err=$(mktemp)
trap 'rm -rf "$dir" "$err"' EXIT
source "$(dirname "$0")/lib/checks.bash"

# A data directory holding a library and a species of the player's own: reading commands
# change no file and make none (no daily copy, no lock).
data="$dir/data"
mkdir "$data"
ZORVANE_DATA_DIR="$data" "$CLI" simulate --species 虎人 --level 33 --name 甲 --save >/dev/null
printf '[自製寵物]\n數量=1\n編號1=炎龍,30 30 30 30 30 20 7 0 0 100 0 7 \n' >"$data/spetdata.ini"
rm -f "$data"/*副本* "$data"/*.lock
snapshot() { (cd "$data" && ls -A | LC_ALL=C sort | while IFS= read -r f; do echo "$f $(md5sum <"$f")"; done); }
before=$(snapshot)
reads=(
  "calc --stats 1虎人\ 91\ 105\ 40\ 32\ 33"
  "calc --stats 90鬼靈\ 1327\ 2694\ 363\ 453\ 286 --json"
  "species 炎龍"
  "stats --bp 10\ 10\ 10\ 10\ 10"
  "bp --stats 190\ 190\ 57\ 60\ 46"
  "price --level 10 --price 1090"
  "catch-range --species 虎人"
  "estimate --species 虎人 --level 30 --hpmp 755\ 488 --attr 血 --quick"
  "library list"
  "library show 1"
  "simulate --entry 1 --levels 3"
)
for cmd in "${reads[@]}"; do
  eval "args=($cmd)"
  ZORVANE_DATA_DIR="$data" "$CLI" "${args[@]}" >/dev/null 2>"$err" || echo "FAIL $cmd: exit $? $(head -c 300 "$err")"
  check "$cmd writes nothing" "$before" "$(snapshot)"
done

# A mypet.ini that is a link out of the data directory (to a system file, say) is neither
# read nor written, and the link stays.
outside="$dir/outside"
mkdir "$outside" "$dir/linked"
printf 'root:x:0:0:root:/root:/bin/bash\n' >"$outside/passwd"
ln -s "$outside/passwd" "$dir/linked/mypet.ini"
"$CLI" simulate --data-dir "$dir/linked" --species 虎人 --level 33 --save >/dev/null 2>"$err"
check "save through an outside link: status" 2 "$?"
grep -q "連到資料目錄以外的連結" "$err" || { echo "FAIL outside link message: $(cat "$err")"; fail=1; }
check "outside link target unchanged" "root:x:0:0:root:/root:/bin/bash" "$(cat "$outside/passwd")"
check "outside link kept" "$outside/passwd" "$(readlink "$dir/linked/mypet.ini")"
check "no copy of the outside file" 0 "$(ls "$dir/linked" | grep -c '^mypet 副本')"
# A link within the data directory is followed (a player's own arrangement).
mkdir "$dir/inside"
ln -s real.ini "$dir/inside/mypet.ini"
status "save through a link inside" 0 "$CLI" simulate --data-dir "$dir/inside" --species 虎人 --level 33 --save
check "link inside: written to its target" 1 "$(grep -c '^編號1=' "$dir/inside/real.ini")"
check "link inside kept" real.ini "$(readlink "$dir/inside/mypet.ini")"

# A lock that cannot be taken (a directory of its name, a link): no write without it.
for kind in directory link; do
  d="$dir/lock-$kind"
  mkdir "$d"
  if [ $kind = directory ]; then mkdir "$d/mypet.ini.lock"; else ln -s "$outside/lock" "$d/mypet.ini.lock"; fi
  "$CLI" simulate --data-dir "$d" --species 虎人 --level 33 --save >/dev/null 2>"$err"
  check "lock $kind: status" 2 "$?"
  grep -q "無法鎖定" "$err" || { echo "FAIL lock $kind message: $(cat "$err")"; fail=1; }
  check "lock $kind: nothing written" "" "$(ls "$d" | grep -v '^mypet.ini.lock$' | grep -v '^spetdata')"
done
check "the lock link made nothing" "" "$(ls "$outside" | grep -v '^passwd$')"
exit $fail
