#!/usr/bin/env bash
# fetch-sources.sh CACHE PACKAGE=VERSION...
#
# Fetches Debian source packages into CACHE/sources/PACKAGE_VERSION/, checks
# every file against the SHA-256 sums in its .dsc and unpacks it with Debian's
# patches applied (the same code the desktop's packages were built from).
# A package already fetched and checked is left alone.
#
# apt gets a private state under CACHE/apt: its own source list, package lists
# and download cache. The machine's own lists are never touched, so a later
# `apt-get install` still finds everything. The mirror is whatever the
# machine's apt sources name, read at run time.
set -euo pipefail

cache="$1"
shift

aptdir="$cache/apt"
mkdir -p "$aptdir/lists/partial" "$aptdir/cache/archives/partial" "$cache/sources"

# Writes one deb-src entry for every deb entry of the machine's sources
# (deb822 files and the one-line format), same URIs, suites and components,
# into the private parts folder.
write_source_lists() {
  local parts="$aptdir/parts" f
  rm -rf "$parts"
  mkdir -p "$parts"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && uris != "") {
          print "Types: deb-src"
          print "URIs: " uris
          print "Suites: " suites
          print "Components: " comps
          if (signed != "") print "Signed-By: " signed
          print ""
        }
        types = uris = suites = comps = signed = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      {
        key = $1; sub(/:$/, "", key); val = $0; sub(/^[^:]*:[ \t]*/, "", val)
        if (key == "Types") types = val
        else if (key == "URIs") uris = val
        else if (key == "Suites") suites = val
        else if (key == "Components") comps = val
        else if (key == "Signed-By") signed = val
      }
      END { flush() }' "$f" >>"$parts/private.sources"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '
      $1 == "deb" {
        i = 2; opts = ""
        if ($2 ~ /^\[/) { opts = $2; i = 3; while (opts !~ /\]$/ && i <= NF) { opts = opts " " $i; i++ } }
        line = "deb-src"
        if (opts != "") line = line " " opts
        for (; i <= NF; i++) line = line " " $i
        print line
      }' "$f" >>"$parts/private.list"
  done
  find "$parts" -type f -empty -delete
  if [ -z "$(ls -A "$parts")" ]; then
    echo "fetch-sources: the machine's apt sources name no Debian mirror" >&2
    exit 1
  fi
}

apt_private() {
  apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$aptdir/parts" \
    -o Dir::State::Lists="$aptdir/lists" -o Dir::Cache="$aptdir/cache" \
    -o APT::Sandbox::User="$(id -un)" "$@"
}

updated=0
for spec in "$@"; do
  pkg="${spec%%=*}"
  ver="${spec#*=}"
  dest="$cache/sources/${pkg}_${ver}"
  [ -f "$dest/.verified" ] && continue

  if [ "$updated" -eq 0 ]; then
    write_source_lists
    echo "fetch-sources: reading the source package lists"
    apt_private -q update >/dev/null
    updated=1
  fi
  rm -rf "$dest" "$dest.partial"
  mkdir -p "$dest.partial"
  (cd "$dest.partial" && apt_private -q source --download-only "$pkg=$ver" >/dev/null)
  dsc="$(cd "$dest.partial" && ls ./*.dsc | sed -n 1p)"
  dsc="${dsc#./}"
  bash "$(dirname "$0")/verify-dsc.sh" "$dest.partial" "$dsc"
  # The sums were checked above; dpkg-source only unpacks and applies patches.
  (cd "$dest.partial" && dpkg-source --no-check -x "$dsc" tree >/dev/null)
  touch "$dest.partial/.verified"
  mv "$dest.partial" "$dest"
  echo "fetch-sources: $pkg $ver fetched and checked"
done
