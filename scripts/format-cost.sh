#!/usr/bin/env bash
# How many lines of the tree each candidate clang-format configuration
# would change: usage scripts/format-cost.sh CONFIG.yml... (no argument:
# the tree's own .clang-format). Formats copies of the C++ files of src/,
# tests/ and bench/ in a temporary folder; the tree is left alone.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=${CLANG_FORMAT:-clang-format}
jobs=${JOBS:-$(nproc)}
[ $# -gt 0 ] || set -- .clang-format

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) | sort >"$work/list"
mkdir "$work/orig"
tar cf - -T "$work/list" | tar xf - -C "$work/orig"
printf "%-28s %6s %8s %8s\n" config files removed added
for config in "$@"; do
  rm -rf "$work/new"
  cp -r "$work/orig" "$work/new"
  cp "$config" "$work/new/.clang-format"
  (cd "$work/new" && xargs -P "$jobs" -n 40 "$formatter" -i <"$work/list")
  rm "$work/new/.clang-format"
  (cd "$work" && git diff --no-index --numstat orig new || true) |
    awk -v name="$config" '{files++; added += $1; removed += $2}
      END {printf "%-28s %6d %8d %8d\n", name, files, removed, added}'
done
