#!/bin/sh
# An import killed at each system call that changes files (the n-th rename,
# unlink, sync or truncate, for every n until one run gets through): the
# profile is always there afterwards, whole, with the old values or the
# imported ones; it is never missing or empty.
set -u
zuvy=$1
command -v strace >/dev/null || { echo "FAIL: strace is missing (scripts/install-deps.sh installs it)"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The old profile has the menu's values; the backup taken in is a different one.
"$zuvy" --headless --frames 3 --profile "$dir/old.db" 2>/dev/null || fail "no profile made"
"$zuvy" --headless --frames 3 --level 1 --profile "$dir/new.db" 2>/dev/null || fail "no second profile made"
"$zuvy" --export-profile "$dir/old.zuvy" --profile "$dir/old.db" >/dev/null || fail "old export"
"$zuvy" --export-profile "$dir/new.zuvy" --profile "$dir/new.db" >/dev/null || fail "new export"
cmp -s "$dir/old.zuvy" "$dir/new.zuvy" && fail "the two profiles hold the same values"

runs=0
for call in rename renameat renameat2 unlink unlinkat fsync fdatasync ftruncate; do
  n=1
  while :; do
    rm -rf "$dir/p"
    mkdir "$dir/p"
    cp "$dir/old.db" "$dir/p/profile.db"
    # The leak checker cannot run under a tracer; it would fail every run that gets through.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace -f -qq -o /dev/null -e trace="$call" -e inject="$call":signal=KILL:when="$n" \
      "$zuvy" --import-profile "$dir/new.zuvy" --profile "$dir/p/profile.db" >/dev/null 2>&1
    code=$?
    runs=$((runs + 1))
    # Read as the next start would, without starting a game (which would make a fresh profile).
    "$zuvy" --export-profile "$dir/now.zuvy" --profile "$dir/p/profile.db" >/dev/null 2>"$dir/err" ||
      fail "killed at $call #$n: the profile cannot be read: $(cat "$dir/err"); left: $(ls "$dir/p")"
    if ! cmp -s "$dir/now.zuvy" "$dir/old.zuvy" && ! cmp -s "$dir/now.zuvy" "$dir/new.zuvy"; then
      fail "killed at $call #$n: the profile holds neither the old values nor the imported ones"
    fi
    rm -f "$dir/now.zuvy"
    [ "$code" -eq 0 ] && break
    [ "$n" -lt 300 ] || fail "the import never got past $call"
    n=$((n + 1))
  done
done
echo "ok: $runs runs"
