#!/usr/bin/env bash
# Resident memory of the window against the yardstick of a bare SDL2 + GL
# window of ours drawing one triangle (bench_bare_window --triangle), on the
# same machine in the same run, the programs alternated:
#  - the menu with the level pages open (Play, Select, the first episode
#    pressed; the pages' pictures of the story scene drawn);
#  - each story level in LEVELS at its start panel.
# Each figure is VmRSS after SECONDS of showing frames, sound on, the median
# of RUNS; the ratio is to the triangle's median.
# Needs a display: run under xvfb-run, e.g.
#   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" bench/memory.sh build/release
set -euo pipefail
build="${1:-build/release}"
runs="${RUNS:-3}"
seconds="${SECONDS_SHOWN:-6}"
levels="${LEVELS:-0 2 6 13 14}"
game="$build/src/app/zuvy"
bare="$build/bench/bench_bare_window"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Prints VmRSS in MB of "$@" after $seconds.
resident_of() {
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$seconds"
  awk '/^VmRSS:/ { printf "%.1f\n", $2 / 1024 }' "/proc/$pid/status"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

profile="$work/profile.db"

for run in $(seq "$runs"); do
  resident_of "$bare" "$((seconds + 2))" --triangle >>"$work/triangle.mb"
  resident_of "$game" --profile "$profile" --press Canvas/MainMenu/PlayButton \
    --press Canvas/CharacterSelectPanel/SelectButton --press Canvas/EpisodeSelectPanel/Episode1 >>"$work/pages.mb"
  for level in $levels; do
    resident_of "$game" --profile "$profile" --level "$level" >>"$work/level$level.mb"
  done
done

triangle="$(median <"$work/triangle.mb")"
echo "load average $(cut -d' ' -f1-3 /proc/loadavg); medians of $runs after ${seconds} s, sound on"
echo "bare window drawing one triangle: ${triangle} MB"
pages="$(median <"$work/pages.mb")"
echo "menu with the level pages open: ${pages} MB, ratio $(ratio "$pages" "$triangle")"
for level in $levels; do
  mb="$(median <"$work/level$level.mb")"
  echo "story level index $level: ${mb} MB, ratio $(ratio "$mb" "$triangle")"
done
