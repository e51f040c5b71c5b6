#!/usr/bin/env bash
# assemble-site.sh MODULE_DIR OUT_DIR
#
# Puts the static site together: the page, its script, the web app manifest
# and icons from web/site/, the module (zuvy.js, zuvy.wasm and zuvy.data when
# the build makes one) from MODULE_DIR, and the service worker with this
# version's file list and sums written in. OUT_DIR is replaced whole at the
# end, so a server never shows a half-assembled site.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
module="$1"
out="$2"

for f in zuvy.js zuvy.wasm; do
  if [ ! -f "$module/$f" ]; then
    echo "assemble-site: $module/$f is missing (build the web preset first)" >&2
    exit 1
  fi
done

stage="$out.new"
rm -rf "$stage"
mkdir -p "$stage"
cp "$root/web/site/index.html" "$root/web/site/page.js" "$root/web/site/manifest.webmanifest" "$stage/"
cp "$module/zuvy.js" "$module/zuvy.wasm" "$stage/"
[ -f "$module/zuvy.data" ] && cp "$module/zuvy.data" "$stage/"

# Icons from the game's own picture. The maskable one keeps the picture in
# the middle 80 % (the part every mask shape shows) on the sky's colour.
svg="$root/data/zuvy-girl.svg"
for size in 180 192 512; do
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$stage/icon-$size.png"
done
{
  echo '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
  echo '<rect width="256" height="256" fill="#a4cbf7"/><g transform="translate(25.6 25.6) scale(0.8)">'
  sed -e '1d' -e '$d' "$svg"
  echo '</g></svg>'
} >"$stage/maskable.svg"
rsvg-convert -w 512 -h 512 "$stage/maskable.svg" -o "$stage/icon-maskable-512.png"
rm "$stage/maskable.svg"

bash "$root/scripts/web/write-service-worker.sh" "$stage"
version="$(cat "$stage/version.txt")"

rm -rf "$out.old"
[ -d "$out" ] && mv "$out" "$out.old"
mv "$stage" "$out"
rm -rf "$out.old"
echo "assemble-site: $out (version $version)"
