#!/usr/bin/env bash
# The browser tests: builds the stand-in module and the game's site, then
# runs tests/web with node's test runner against Debian's Chromium.
#   scripts/web/test.sh [--site-only] [TEST FILE...]
# --site-only runs the tests of the page, the service worker and the source
# check alone, the page's against the stand-in module, without building the
# game.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"

site_only=0
if [ "${1:-}" = "--site-only" ]; then
  site_only=1
  shift
fi

bash scripts/web/install-deps.sh --with-test-driver
cmake -S tests/web/fixtures/triangle -B build/web-fixture -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/web/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/web-fixture -j "${JOBS:-$(nproc)}" >/dev/null

cd tests/web
if [ $# -eq 0 ]; then
  if [ "$site_only" -eq 1 ]; then
    set -- ./site.test.mjs ./sources.test.mjs
  else
    set -- ./*.test.mjs
  fi
fi
if [ "$site_only" -eq 0 ]; then
  (cd "$root" && bash scripts/web/build-site.sh)
fi
exec node --test --test-concurrency=1 "$@"
