#!/usr/bin/env bash
# Processor time the window takes as it idles, in cores (processor seconds
# per second, every thread of the program counted), beside two bare SDL2 +
# GL windows of ours (bench_bare_window: one held to 60 pictures a second,
# the yardstick the ratios are to, and one drawing as fast as the driver
# lets it) run the same way in the same run:
#  - the menu in focus, untouched;
#  - each story level in LEVELS at its start panel;
#  - the first of LEVELS paused (the pause panel over a still world);
#  - the menu out of focus (another window takes the focus), where drawing stops.
# Each figure is the median of RUNS, over SECONDS after a warm-up of WARM s;
# the runs go round every case in turn, so a change in the machine's load
# falls on all of them alike.
# Needs a display: run under xvfb-run, e.g.
#   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" bench/cpu.sh build/release
# EXTRA="--frame-rate unlimited" measures the game without its limiter,
# EXTRA="--render-scale 50" with the world at half the pixels each way.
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

profile="$work/profile.db"
first_level="${levels%% *}"
paused=(--press Canvas/ActivityPanel/StartButton --press Canvas/BasicControls/SkipButton
        --press Canvas/BasicControls/PauseButton)
cases=(bare_window_60hz bare_window_unpaced menu)
for level in $levels; do cases+=("level_$level"); done
cases+=("level_${first_level}_paused" menu_out_of_focus)

# shellcheck disable=SC2086
run_case() {
  case "$1" in
    # They end by themselves (they take a stop signal for a quit event they do not read).
    bare_window_60hz) cores_of "$bare" "$((warm + seconds + 1))" --rate 60 ;;
    bare_window_unpaced) cores_of "$bare" "$((warm + seconds + 1))" ;;
    menu) cores_of "$game" --profile "$profile" $extra ;;
    level_*_paused) cores_of "$game" --profile "$profile" --level "$first_level" "${paused[@]}" $extra ;;
    level_*) cores_of "$game" --profile "$profile" --level "${1#level_}" $extra ;;
    menu_out_of_focus) cores_unfocused "$game" --profile "$profile" $extra ;;
  esac
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for _ in $(seq "$runs"); do
  for c in "${cases[@]}"; do run_case "$c" >>"$work/$c"; done
done
yardstick="$(median <"$work/bare_window_60hz")"
for c in "${cases[@]}"; do
  m="$(median <"$work/$c")"
  awk -v n="$c" -v m="$m" -v y="$yardstick" -v all="$(tr '\n' ' ' <"$work/$c")" \
    'BEGIN { printf "%-22s %6.3f cores  %5.2f x the 60 Hz bare window  (runs: %s)\n", n, m, (y > 0 ? m / y : 0), all }'
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
