#!/usr/bin/env bash
# ZORVANE_STARTUP_TIME=1 reports the start-up once, when the calculator window is on the
# screen (its first paint while mapped), not when show() returns: the line comes after the
# event loop has run, and its total covers the windows' making.
set -u
: "${APP:?APP must name the zorvane binary}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ZORVANE_STARTUP_TIME=1 QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$APP" --data-dir "$work/data" \
  >/dev/null 2>"$work/err" &
pid=$!
# The line comes once; a moment more shows that it does not repeat.
for _ in $(seq 80); do
  grep -q '^startup: ' "$work/err" && break
  sleep 0.1
done
sleep 0.5
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
lines=$(grep -c '^startup: ' "$work/err")
if [[ $lines -ne 1 ]]; then
  echo "FAIL: expected one start-up line, got $lines:"; cat "$work/err"; exit 1
fi
line=$(grep '^startup: ' "$work/err")
echo "$line"
re='^startup: ([0-9]+) ms \(application ([0-9]+) ms, windows ([0-9]+) ms, mapped ([0-9]+) ms after show\)$'
if [[ ! "$line" =~ $re ]]; then
  echo "FAIL: unexpected format"; exit 1
fi
total=${BASH_REMATCH[1]} app=${BASH_REMATCH[2]} windows=${BASH_REMATCH[3]} mapped=${BASH_REMATCH[4]}
if (( total < app + windows + mapped )); then
  echo "FAIL: the total $total is below its parts"; exit 1
fi
echo "start-up report ok"
