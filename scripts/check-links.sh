#!/usr/bin/env bash
# Checks that every library's objects need only symbols of the libraries
# its DEPS reach (or of none of ours: the standard library, the packages).
# Arguments: the layer table (cmake/ZuvyLayers.cmake; its fifth column is
# the libraries each one reaches, its sixth the library's folder), the list
# of each library's objects and the exceptions the include check takes
# ("file folder" lines: a file that may still use that folder).
# A definition that lives in a library the caller's DEPS do not reach would
# link in the one shared library all of ours end in, and hide a layer
# crossed backwards; each is printed with the object that needs it.
set -euo pipefail
table=$1
objects=$2
exceptions=${3:-/dev/null}
allowed_once=$(sed 's/#.*//' "$exceptions" | awk 'NF == 2 {print $1 " " $2}')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every strong definition of ours: symbol<TAB>library.
while IFS='|' read -r lib objs; do
  # shellcheck disable=SC2086
  nm -g --defined-only $objs 2>/dev/null | awk -v lib="$lib" 'NF == 3 && $2 ~ /^[TDBR]$/ {print $3 "\t" lib}'
done <"$objects" | sort -u >"$work/defined"

status=0
while IFS='|' read -r lib objs; do
  reached=$(awk -F'|' -v lib="$lib" '$1 == lib {print $5}' "$table" | tr ' ' '\n')
  home=$(awk -F'|' -v lib="$lib" '$1 == lib {print $6}' "$table")
  for obj in $objs; do
    # The source the object was compiled from, as the exceptions name it.
    source=src/$home/${obj#*/"$lib".dir/}
    source=${source%.o}
    source=${source//\/.\//\/}
    nm -u "$obj" | awk '{print $2}' | sort -u >"$work/needs"
    join -t $'\t' "$work/needs" "$work/defined" | while IFS=$'\t' read -r symbol owner; do
      folders=$(awk -F'|' -v lib="$owner" '$1 == lib {print $2}' "$table")
      excused=0
      for folder in $folders; do
        grep -qxF "$source $folder" <<<"$allowed_once" && excused=1
      done
      if [ $excused -eq 0 ] && ! grep -qxF "$owner" <<<"$reached"; then
        echo "$obj: needs $(c++filt "$symbol"), defined in $owner, which the DEPS of $lib do not reach"
        echo x >>"$work/wrong"
      fi
    done
  done
done <"$objects"
[ -e "$work/wrong" ] && status=1
exit $status
