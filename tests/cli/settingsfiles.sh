#!/bin/bash
# Settings files that are not settings files: a FIFO, a link to /dev/zero, a directory or
# a file of many megabytes as mypet.ini / spetdata.ini. Every command finishes at once,
# says which file it left alone, works on without it and never replaces it.
set -u
fail=0
dir=$(mktemp -d)
err=$(mktemp)
trap 'rm -rf "$dir" "$err"' EXIT
source "$(dirname "$0")/lib/checks.bash"

run() {  # name expected-status expected-stderr-part command...
  local name=$1 want=$2 part=$3
  shift 3
  timeout 60 "$@" >/dev/null 2>"$err"
  local got=$?
  [ "$got" = 124 ] && echo "FAIL $name: still running after 60 s"
  check "$name status" "$want" "$got"
  if ! grep -q -- "$part" "$err"; then
    echo "FAIL $name: stderr lacks [$part]: $(head -c 300 "$err")"
    fail=1
  fi
}

mkfifo "$dir/mypet.ini"
run "library list, FIFO" 0 "zorvane-cli library: mypet.ini 不是一般檔案" "$CLI" library --data-dir "$dir" list
run "calc, FIFO" 0 "zorvane-cli calc: mypet.ini 不是一般檔案" \
  "$CLI" calc --data-dir "$dir" --stats "1虎人 91 105 40 32 33"
run "simulate save, FIFO" 2 "zorvane-cli simulate: " \
  "$CLI" simulate --data-dir "$dir" --grades "16 44 22 27 11" --save
check "FIFO kept" "fifo" "$(stat -c %F "$dir/mypet.ini" | sed 's/ .*//')"

rm "$dir/mypet.ini"
ln -s /dev/zero "$dir/mypet.ini"
run "library show, /dev/zero" 2 "zorvane-cli library: mypet.ini 不是一般檔案" "$CLI" library --data-dir "$dir" show 1
run "ability-search, /dev/zero" 0 "mypet.ini 不是一般檔案" \
  "$CLI" ability-search --data-dir "$dir" --level 30 --hp 100
check "link kept" "/dev/zero" "$(readlink "$dir/mypet.ini")"

rm "$dir/mypet.ini"
truncate -s 5M "$dir/spetdata.ini"
run "species, oversized" 0 "zorvane-cli species: spetdata.ini 超過 4 MB" "$CLI" species --data-dir "$dir" 虎人
run "catch-range, oversized" 0 "zorvane-cli catch-range: spetdata.ini 超過" \
  "$CLI" catch-range --data-dir "$dir" --species 虎人
check "oversized kept" 5242880 "$(stat -c %s "$dir/spetdata.ini")"

rm "$dir/spetdata.ini"
mkdir "$dir/spetdata.ini"
run "estimate, directory" 0 "zorvane-cli estimate: spetdata.ini 不是一般檔案" \
  "$CLI" estimate --data-dir "$dir" --species 虎人 --level 30 --hpmp "755 488" --attr 血 --quick
exit $fail
