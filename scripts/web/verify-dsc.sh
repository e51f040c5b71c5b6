#!/usr/bin/env bash
# verify-dsc.sh DIR DSC
# Checks every file DIR/DSC lists under Checksums-Sha256 against its sum and
# size; fails naming the first file that is missing or differs, and fails
# when the .dsc lists no sums at all.
set -euo pipefail
dir="$1"
dsc="$2"
n=0
while read -r sum size name; do
  [ -n "$name" ] || continue
  # A name is a plain file beside the .dsc, never a path.
  case "$name" in */* | . | ..) echo "verify-dsc: $dsc names a path: $name" >&2; exit 1 ;; esac
  if [ ! -f "$dir/$name" ]; then
    echo "verify-dsc: $name, listed in $dsc, is missing" >&2
    exit 1
  fi
  if [ "$(stat -c %s "$dir/$name")" != "$size" ] ||
     [ "$(sha256sum "$dir/$name" | cut -d' ' -f1)" != "$sum" ]; then
    echo "verify-dsc: $name does not match the SHA-256 sum in $dsc" >&2
    exit 1
  fi
  n=$((n + 1))
done < <(sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$dir/$dsc")
if [ "$n" -eq 0 ]; then
  echo "verify-dsc: $dsc lists no SHA-256 sums" >&2
  exit 1
fi
