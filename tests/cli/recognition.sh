#!/bin/bash
# A calculation line naming a species (mode 智) takes that species' grades, also in simplified characters.
set -u
fail=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for line in "90鬼靈 1327 2694 363 453 286" "90鬼灵 1327 2694 363 453 286"; do
  out=$("$CLI" calc --data-dir "$dir" --stats "$line" --json)
  if [[ "$out" == *'"grades":[9,21,27,25,33]'* ]]; then echo "ok   $line"; else echo "FAIL $line: $out"; fail=1; fi
done
# The forum line names no species: no grades are taken.
out=$("$CLI" calc --data-dir "$dir" --stats "90血1327魔2694攻363防453敏286" --json)
if [[ "$out" == *'"species":{"name":"","grades":null}'* ]]; then echo "ok   no name"; else echo "FAIL no name: $out"; fail=1; fi
exit $fail
