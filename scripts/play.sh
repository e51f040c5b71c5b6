#!/usr/bin/env bash
# Starts the game in a window, or explains the headless run when there is no
# display to open one on.
set -uo pipefail
binary="$1"; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: run the game headless instead, e.g. $binary --headless --scene MainGUi --frames 600"
  exit 0
fi
exec "$binary" "$@"
