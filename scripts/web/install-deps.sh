#!/usr/bin/env bash
# What the browser build and its tests need beyond the desktop's packages:
# Debian's emscripten (with the acorn its JavaScript optimiser loads), the
# Chromium the browser tests drive, and a tool to draw the site's icons.
# The test driver itself comes from npm into tests/web/node_modules, pinned by
# the lockfile there; it never downloads a browser of its own.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"

bash "$root/scripts/install-deps.sh" emscripten node-acorn tcl chromium librsvg2-bin

if [ "${1:-}" = "--with-test-driver" ]; then
  cd "$root/tests/web"
  if [ ! -d node_modules/playwright-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    # The driver must not fetch a browser: Debian's Chromium is the one used.
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
  fi
fi
