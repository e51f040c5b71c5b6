#!/usr/bin/env bash
# Runs every benchmark program of a build folder.
set -euo pipefail
build="$1"
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  # Not a benchmark itself: the yardstick bench/startup.sh runs beside the game.
  [ "$(basename "$b")" = bench_bare_window ] && continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.5
done
