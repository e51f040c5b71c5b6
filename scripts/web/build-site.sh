#!/usr/bin/env bash
# build-site.sh: the whole browser build, into build/web/.
# Installs what is missing, configures the web preset (which builds or finds
# the libraries in the cache), builds the module and assembles the site.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
jobs="${JOBS:-$(nproc)}"

bash scripts/install-deps.sh
bash scripts/web/install-deps.sh
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

# The module is the folder of the build that holds zuvy.js with its zuvy.wasm.
module=""
while read -r js; do
  if [ -f "$(dirname "$js")/zuvy.wasm" ]; then
    module="$(dirname "$js")"
    break
  fi
done < <(find build/wasm -name zuvy.js -not -path '*/CMakeFiles/*' | sort)
if [ -z "$module" ]; then
  echo "build-site: the web build made no zuvy.js with a zuvy.wasm beside it" >&2
  exit 1
fi
bash scripts/web/assemble-site.sh "$module" build/web
