#!/usr/bin/env bash
# The desktop program refuses a --data-dir it cannot use: a missing value, a path that is
# a file, a path under a file. Each gets a message on stderr and exit status 2, before any
# window opens or any file is written (neither the current directory, the home directory
# nor the program's own directory gains a file).
set -u
: "${APP:?APP must name the zorvane binary}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/cwd" "$work/home"
printf 'not a directory\n' >"$work/afile"
exedir=$(dirname "$APP")
before=$(ls -A "$exedir")
fail=0
# Each row: the expected start of the message, then the arguments.
while IFS='|' read -r expect args; do
  [[ -z "$expect" ]] && continue
  eval "set -- $args"
  (cd "$work/cwd" && env -u ZORVANE_DATA_DIR HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" \
     QT_QPA_PLATFORM=offscreen timeout 20 "$APP" "$@" >"$work/out" 2>"$work/err")
  rc=$?
  err=$(cat "$work/err")
  if [[ $rc -ne 2 ]]; then
    echo "FAIL [$args]: exit $rc, expected 2"; fail=1
  elif [[ "$err" != "zorvane: $expect"* ]]; then
    echo "FAIL [$args]: stderr [$err], expected 'zorvane: $expect…'"; fail=1
  elif [[ -s "$work/out" ]]; then
    echo "FAIL [$args]: printed on stdout"; fail=1
  fi
  if [[ -n "$(ls -A "$work/cwd" "$work/home" | grep -v ':$' | grep -v '^$')" ]]; then
    echo "FAIL [$args]: files were written:"; ls -AR "$work/cwd" "$work/home"; fail=1
  fi
  if [[ "$(ls -A "$exedir")" != "$before" ]]; then
    echo "FAIL [$args]: the program's directory changed"; fail=1
  fi
done <<ROWS
--data-dir 缺少目錄|--data-dir
--data-dir 缺少目錄|--data-dir=
--data-dir 缺少目錄|--data-dir ""
--data-dir 不是目錄：$work/afile|--data-dir "$work/afile"
--data-dir 不是目錄：$work/afile|--data-dir="$work/afile"
找不到可用的資料目錄：$work/afile/sub|--data-dir "$work/afile/sub"
ROWS
[[ $fail -eq 0 ]] && echo "all refusals ok"
exit $fail
