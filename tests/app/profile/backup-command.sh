#!/bin/sh
# Export a played profile, import it elsewhere, refuse a foreign file with one
# line and exit 1 while the profile stays byte for byte as it was.
zuvy=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$zuvy" --headless --frames 3 --profile "$dir/a/profile.db" 2>/dev/null || fail "no profile made"

out=$("$zuvy" --export-profile "$dir/backup.zuvy" --profile "$dir/a/profile.db") || fail "export exited $?"
echo "$out" | grep -qx "exported [0-9]* values from $dir/a/profile.db to $dir/backup.zuvy" || fail "export said: $out"

out=$("$zuvy" --import-profile "$dir/backup.zuvy" --profile "$dir/b/profile.db") || fail "import exited $?"
echo "$out" | grep -qx "imported [0-9]* values from $dir/backup.zuvy into $dir/b/profile.db; there was no profile before" \
    || fail "import said: $out"
out=$("$zuvy" --import-profile "$dir/backup.zuvy" --profile "$dir/b/profile.db") || fail "second import exited $?"
echo "$out" | grep -q "; the old profile is kept as $dir/b/profile.db.before-import-" || fail "second import said: $out"

cp "$dir/b/profile.db" "$dir/before"
printf 'Diamonds=1000000\n' > "$dir/cheat.txt"
err=$("$zuvy" --import-profile "$dir/cheat.txt" --profile "$dir/b/profile.db" 2>&1 >/dev/null)
code=$?
test $code -eq 2 || fail "a foreign file exited $code"
test "$(echo "$err" | wc -l)" -eq 1 || fail "more than one line: $err"
test "$err" = "zuvy: cannot import: $dir/cheat.txt is not a Zuvy Girl profile (not an SQLite database); the current profile was not touched" \
    || fail "refusal said: $err"
cmp -s "$dir/before" "$dir/b/profile.db" || fail "the profile changed"
test "$(ls "$dir/b" | grep -c before-import)" -eq 1 || fail "a refused import kept a copy: $(ls "$dir/b")"

mkfifo "$dir/pipe"
err=$("$zuvy" --export-profile "$dir/pipe" --profile "$dir/a/profile.db" 2>&1 >/dev/null)
code=$?
test $code -eq 2 || fail "export to a pipe exited $code"
test "$err" = "zuvy: cannot export: $dir/pipe is not a regular file; export writes only to a regular file or a new name; nothing was written" \
    || fail "export to a pipe said: $err"
test -p "$dir/pipe" || fail "the pipe was replaced"

"$zuvy" --export-profile "$dir/x" --level 3 2>/dev/null
test $? -eq 2 || fail "--export-profile with --level is not a usage error"
echo ok
