#!/usr/bin/env bash
# Formats the C++ files of src/, tests/ and bench/ with the tree's
# .clang-format. With --check it changes nothing: it names every file that
# differs from the format and fails if there is one (make test runs it).
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=${CLANG_FORMAT:-clang-format}
if ! command -v "$formatter" >/dev/null 2>&1; then
  echo "format: $formatter is not installed (make deps installs it)" >&2
  exit 2
fi
jobs=${JOBS:-$(nproc)}

list_files() {
  find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z
}

if [ "${1:-}" != "--check" ]; then
  list_files | xargs -0 -r -P "$jobs" -n 20 "$formatter" -i
  exit 0
fi

# One file a call, so that a file that differs is named by itself.
differing=$(list_files | xargs -0 -r -P "$jobs" -n 1 sh -c \
  '"$0" --dry-run -Werror "$1" >/dev/null 2>&1 || printf "%s\n" "$1"' "$formatter" | sort)
if [ -n "$differing" ]; then
  echo "format: these files differ from .clang-format ($("$formatter" --version | head -n 1)); make format rewrites them:"
  printf '  %s\n' $differing
  exit 1
fi
echo "format: every C++ file of src/, tests/ and bench/ is formatted"
