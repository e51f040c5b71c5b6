#!/usr/bin/env bash
# Processor time the window takes as it idles, in cores (processor seconds
# per second, every thread of the program counted), beside a bare SDL2 + GL
# window of ours (bench_bare_window, which draws as fast as the driver lets
# it) run the same way in the same run:
#  - the menu in focus, untouched;
#  - each story level in LEVELS at its start panel;
#  - the menu out of focus (another window takes the focus), where drawing stops.
# Each figure is the median of RUNS, over SECONDS after a warm-up of WARM s.
# Needs a display: run under xvfb-run, e.g.
#   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" bench/cpu.sh build/release
# EXTRA="--frame-rate unlimited" measures the game without its limiter.
set -euo pipefail
build="${1:-build/release}"
runs="${RUNS:-3}"
seconds="${SECONDS_MEASURED:-4}"
warm="${WARM:-2}"
levels="${LEVELS:-0 7 13}"
extra="${EXTRA:-}"
game="$build/src/app/zuvy"
bare="$build/bench/bench_bare_window"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tick="$(getconf CLK_TCK)"

# utime + stime of a process, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Runs "$@" in the background; prints the cores it used over $seconds after $warm.
cores_of() {
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$warm"
  local t0 w0 t1 w1
  t0="$(ticks "$pid")"; w0="$EPOCHREALTIME"
  sleep "$seconds"
  t1="$(ticks "$pid")"; w1="$EPOCHREALTIME"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v a="$t0" -v b="$t1" -v s="$w0" -v e="$w1" -v hz="$tick" 'BEGIN { printf "%.3f\n", (b - a) / hz / (e - s) }'
}

# The same with another window opened over it after the warm-up, taking the focus.
cores_unfocused() {
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$warm"
  "$bare" "$((seconds + 3))" >/dev/null 2>&1 &
  local other=$!
  sleep 1
  local t0 w0 t1 w1
  t0="$(ticks "$pid")"; w0="$EPOCHREALTIME"
  sleep "$seconds"
  t1="$(ticks "$pid")"; w1="$EPOCHREALTIME"
  kill "$pid" "$other" 2>/dev/null || true
  wait "$pid" "$other" 2>/dev/null || true
  awk -v a="$t0" -v b="$t1" -v s="$w0" -v e="$w1" -v hz="$tick" 'BEGIN { printf "%.3f\n", (b - a) / hz / (e - s) }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

measure() {
  local name="$1"
  shift
  : >"$work/$name"
  for _ in $(seq "$runs"); do "$@" >>"$work/$name"; done
  echo "$name $(median <"$work/$name")"
}

profile="$work/profile.db"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
# shellcheck disable=SC2086
{
  # It ends by itself (it takes a stop signal for a quit event it does not read).
  measure bare_window cores_of "$bare" "$((warm + seconds + 1))"
  measure menu cores_of "$game" --profile "$profile" $extra
  for level in $levels; do measure "level_$level" cores_of "$game" --profile "$profile" --level "$level" $extra; done
  measure menu_out_of_focus cores_unfocused "$game" --profile "$profile" $extra
}
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
