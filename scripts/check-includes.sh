#!/usr/bin/env bash
# Checks every quoted include of our libraries against the layers their DEPS
# give them. The table (written by cmake/ZuvyLayers.cmake) has one line per
# library: name|its folders|every folder its DEPS reach, its own too|its
# compiled files, all relative to src/ (further columns are the link
# check's: scripts/check-links.sh). A library's compiled files and the
# headers of its folders are read. An include of a folder that no library
# owns (a front end's, say) is wrong as well, and so is an exception that
# no longer happens. Prints each wrong include as file:line and fails when
# there is one.
set -euo pipefail
table=$1
src=$2
exceptions=${3:-/dev/null}

owned=$(cut -d'|' -f2 "$table" | tr ' ' '\n' | sort -u)
# Known wrong includes still to be mended: "file folder" pairs.
allowed_once=$(sed 's/#.*//' "$exceptions" | awk 'NF == 2 {print $1 " " $2}')
seen=""

status=0
while IFS='|' read -r lib own reach compiled _; do
  reached=$(tr ' ' '\n' <<<"$reach")
  headers=""
  for dir in $own; do
    for h in "$src/$dir"/*.h; do
      [ -e "$h" ] && headers+=" ${h#"$src"/}"
    done
  done
  for rel in $compiled $headers; do
    file=$src/$rel
    while IFS=: read -r line header; do
      folder=${header%/*}
      [ "$folder" = "$header" ] && continue  # a file beside it, by bare name
      if grep -qxF "src/$rel $folder" <<<"$allowed_once"; then
        seen+="src/$rel $folder"$'\n'
        continue
      fi
      if ! grep -qxF "$folder" <<<"$owned"; then
        echo "src/$rel:$line: includes \"$header\": $folder is no library's folder"
        status=1
      elif ! grep -qxF "$folder" <<<"$reached"; then
        echo "src/$rel:$line: includes \"$header\", but the DEPS of $lib do not reach $folder"
        status=1
      fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/' || true)
  done
done <"$table"

while read -r file folder; do
  [ -n "$file" ] || continue
  if ! grep -qxF "$file $folder" <<<"$seen"; then
    echo "$exceptions: $file no longer includes $folder: take the exception out"
    status=1
  fi
done <<<"$allowed_once"
exit $status
