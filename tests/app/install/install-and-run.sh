#!/bin/sh
# Installs the build into a fresh prefix and plays the installed game
# headless, with no option telling it where anything is: it must find its
# own installed assets, not the source tree's.
set -eu
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/zuvy share/applications/zuvy-girl.desktop share/icons/hicolor/scalable/apps/zuvy-girl.svg \
         share/zuvy-girl/assets/scenes/MainGUi.yaml share/zuvy-girl/assets/scenes/qwerty/Level01.yaml; do
  test -e "$prefix/$f" || { echo "not installed: $f"; exit 1; }
done
grep -q '^Exec=zuvy$' "$prefix/share/applications/zuvy-girl.desktop"

unset ZUVY_ASSETS || true
cd "$prefix"
"$prefix/bin/zuvy" --headless --frames 30 --profile "$prefix/profile.db"
"$prefix/bin/zuvy" --headless --scene qwerty --frames 30 --profile "$prefix/profile.db"

# The assets it read are the installed ones: damaged there, the start fails.
echo "objects: [" > "$prefix/share/zuvy-girl/assets/scenes/MainGUi.yaml"
if "$prefix/bin/zuvy" --headless --frames 3 --profile "$prefix/profile.db" 2>"$prefix/err.txt"; then
  echo "the installed game did not read its installed assets"; exit 1
fi
grep -q "share/zuvy-girl/assets/scenes/MainGUi.yaml" "$prefix/err.txt"
echo "installed and ran from $prefix"
