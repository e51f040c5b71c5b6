#!/usr/bin/env bash
# The browser tests: builds the stand-in module and the site, then runs
# tests/web with node's test runner against Debian's Chromium.
#   scripts/web/test.sh [TEST FILE...]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"

bash scripts/web/install-deps.sh --with-test-driver
cmake -S tests/web/fixtures/triangle -B build/web-fixture -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/web/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/web-fixture -j "${JOBS:-$(nproc)}" >/dev/null

cd tests/web
if [ $# -eq 0 ]; then
  set -- ./*.test.mjs
fi
exec node --test --test-concurrency=1 "$@"
