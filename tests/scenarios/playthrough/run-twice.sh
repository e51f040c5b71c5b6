#!/bin/sh
# The whole game played three times: twice one after the other in one
# process (each from a fresh program) and once more in a second process
# alongside. Every check must pass, and the three world hashes must agree.
set -u
zuvy="$1"
script="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$zuvy" --headless --scenario "$script" "$script" >"$work/one" &
first=$!
"$zuvy" --headless --scenario "$script" >"$work/two"
second_code=$?
wait "$first"
first_code=$?
cat "$work/one" "$work/two"

status=0
if [ "$first_code" -ne 0 ] || [ "$second_code" -ne 0 ]; then
  echo "run-twice: a run failed (exit codes $first_code and $second_code)"
  status=1
fi
hashes=$(grep -ho 'world hash [0-9a-f]*' "$work/one" "$work/two")
count=$(printf '%s\n' "$hashes" | grep -c 'world hash')
distinct=$(printf '%s\n' "$hashes" | sort -u | grep -c 'world hash')
if [ "$count" -ne 3 ] || [ "$distinct" -ne 1 ]; then
  echo "run-twice: expected one world hash printed by each of the three runs, got:"
  printf '%s\n' "$hashes"
  status=1
fi
exit $status
