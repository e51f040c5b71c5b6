#!/bin/sh
# Every option value that names nothing usable is one line on standard error
# and exit code 2, before anything runs; and a run with no display says so in
# one line of its own, first.
set -u
zuvy="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
failed=0
refuse() {
  "$zuvy" --headless --frames 1 --profile "$dir/p.db" "$@" >"$dir/out" 2>"$dir/err"
  code=$?
  lines=$(wc -l <"$dir/err")
  if [ "$code" -ne 2 ] || [ "$lines" -ne 1 ]; then
    echo "FAIL: $* -> exit $code, $lines lines:"; cat "$dir/err"; failed=1
  fi
}
refuse --log ""
refuse --log /dev/full
refuse --log "$dir/no/such/folder/log.txt"
refuse --log "$dir"
refuse --profile "$dir"
refuse --profile /dev/null
refuse --profile "$dir/no/such/p.db"
refuse --profile "$dir/$(printf '%0300d' 0).db"
printf 'frames 1\n' >"$dir/one.scn"
refuse --ads fill=1,latency=0 --scenario "$dir/one.scn"
refuse --assets "$dir"
refuse --assets "$dir/none"
refuse --scene Nowhere
refuse --level 15
refuse --challenge -1
refuse --ads fill=2
refuse --frames lots
refuse --frame-times
refuse --render-scale 10
refuse --render-scale half

# A broken scene at the start: its error is said once, then why nothing runs.
mkdir -p "$dir/broken"
cp -r "$(dirname "$0")/../../assets/." "$dir/broken/"
printf 'objects:\n  - name: [unclosed\n' >"$dir/broken/scenes/MainGUi.yaml"
"$zuvy" --headless --frames 1 --assets "$dir/broken" --profile "$dir/p.db" >"$dir/out" 2>"$dir/err"
code=$?
errors=$(grep -c "MainGUi.yaml:3: syntax error" "$dir/err")
if [ "$code" -ne 1 ] || [ "$errors" -ne 1 ] || ! grep -qx "zuvy: cannot start scene MainGUi; the error is above" "$dir/err"; then
  echo "FAIL: a broken scene -> exit $code, its error $errors times:"; cat "$dir/err"; failed=1
fi

# No display: the game's own line comes first, and the run goes on headless.
env -u DISPLAY -u WAYLAND_DISPLAY "$zuvy" --frames 2 --profile "$dir/p.db" >"$dir/out" 2>"$dir/err"
code=$?
first=$(head -n 1 "$dir/err")
case "$first" in
  "zuvy: no display"*) ;;
  *) echo "FAIL: no-display run starts with: $first"; failed=1 ;;
esac
[ "$code" -eq 0 ] || { echo "FAIL: no-display run exit $code"; failed=1; }
exit $failed
