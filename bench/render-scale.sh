#!/usr/bin/env bash
# Every story level's window frame (the step's work: events, the game's
# frame, drawing, the swap; 600 frames of the girl running round her start,
# bench_frontend's BM_StoryLevelFrame) at each render scale in SCALES, on
# the cores in CORES (default two: 0,1), at 1280x720. Prints per level the
# median and the 95th percentile in ms, and the scale the last frame was
# drawn at ("auto" picks it from the frame times as the game does).
# Needs a display: run under xvfb-run, e.g.
#   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" bench/render-scale.sh build/release
set -euo pipefail
build="${1:-build/release}"
scales="${SCALES:-100 auto 70 50}"
cores="${CORES:-0,1}"
# A regular expression of level indices, e.g. LEVELS="0|7|13".
levels="${LEVELS:-[0-9]+}"
bench="$build/bench/bench_frontend"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); cores $cores"
for scale in $scales; do
  ZUVY_RENDER_SCALE="$scale" taskset -c "$cores" "$bench" --benchmark_filter="BM_StoryLevelFrame/($levels)/" \
    --benchmark_format=json 2>/dev/null |
    python3 -c '
import json, sys
scale = sys.argv[1]
for b in json.load(sys.stdin)["benchmarks"]:
    level = b["name"].split("/")[1]
    if "median_ms" not in b:
        why = b.get("error_message", "no figures")
        print(f"scale {scale:>4} level {level:>2}: {why}")
        continue
    median, p95, drawn = b["median_ms"], b["p95_ms"], b["render_scale"]
    print(f"scale {scale:>4} level {level:>2}: median {median:6.2f} ms  p95 {p95:6.2f} ms  drawn at {drawn:.2f}")
' "$scale"
  echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
done
