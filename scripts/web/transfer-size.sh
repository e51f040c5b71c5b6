#!/usr/bin/env bash
# transfer-size.sh [SITE_DIR]
# What a first visit transfers, compressed as a static host serves it: every
# file of the site (the page loads them and the service worker's install
# revalidates the same set), each gzip -9 (and brotli where the tool exists).
set -euo pipefail
site="${1:-build/web}"
total_raw=0
total_gz=0
total_br=0
have_br=0
command -v brotli >/dev/null && have_br=1
printf '%-24s %12s %12s %12s\n' file bytes gzip brotli
while read -r f; do
  raw=$(stat -c %s "$site/$f")
  gz=$(gzip -9 -c "$site/$f" | wc -c)
  br=-
  if [ "$have_br" -eq 1 ]; then
    br=$(brotli -q 11 -c "$site/$f" | wc -c)
    total_br=$((total_br + br))
  fi
  total_raw=$((total_raw + raw))
  total_gz=$((total_gz + gz))
  printf '%-24s %12d %12d %12s\n' "$f" "$raw" "$gz" "$br"
done < <(cd "$site" && find . -type f ! -name version.txt -printf '%P\n' | LC_ALL=C sort)
printf '%-24s %12d %12d %12s\n' total "$total_raw" "$total_gz" "$([ "$have_br" -eq 1 ] && echo "$total_br" || echo -)"
awk -v gz="$total_gz" 'BEGIN { printf "first visit, gzip: %.2f MB (limit 4 MB)\n", gz / 1000000 }'
