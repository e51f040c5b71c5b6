#!/usr/bin/env bash
# write-service-worker.sh SITE_DIR
#
# Writes SITE_DIR/sw.js from web/site/sw.js with the set it serves: every
# other file of the site with its SHA-256 sum, and a version made from them
# (also left in version.txt, which the worker does not serve).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
site="$1"

files_json="{"
sep=""
while read -r sum name; do
  files_json="$files_json$sep\"$name\": \"$sum\""
  sep=", "
done < <(cd "$site" && find . -type f ! -name sw.js ! -name version.txt -printf '%P\n' |
         LC_ALL=C sort | xargs sha256sum)
files_json="$files_json}"
version="$(printf '%s' "$files_json" | sha256sum | cut -c1-16)"
sed -e "s/@VERSION@/$version/" -e "s|@FILES@|$files_json|" "$root/web/site/sw.js" >"$site/sw.js"
echo "$version" >"$site/version.txt"
