#!/usr/bin/env bash
# The window's start-up and memory against a bare SDL2 + GL window of ours
# (bench_bare_window), on the same machine in the same run:
#  - first frame: from starting the program to its first frame on screen
#    (each program writes a byte to ZUVY_FIRST_FRAME_FD then), median of RUNS,
#    as a player's later starts have it and as the very first start on a
#    machine does (empty shader caches, the game's and the driver's);
#  - resident memory: VmRSS after SECONDS of showing frames, the game in each
#    story level in turn (the largest is reported), with sound on; beside it
#    the bare window as it is and drawing one triangle.
# Needs a display: run under xvfb-run, e.g.
#   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" bench/startup.sh build/release
set -euo pipefail
build="${1:-build/release}"
runs="${RUNS:-7}"
seconds="${SECONDS_SHOWN:-6}"
levels="${LEVELS:-0 1 2 3 4 5 6 7 8 9 10 11 12 13 14}"
game="$build/src/app/zuvy"
bare="$build/bench/bench_bare_window"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Starts "$@" with ZUVY_FIRST_FRAME_FD on a pipe; prints the milliseconds until
# the first frame and leaves the program's pid in $pid.
start_and_wait_first_frame() {
  local fifo="$work/first-frame"
  rm -f "$fifo"
  mkfifo "$fifo"
  local begin="$EPOCHREALTIME"
  ZUVY_FIRST_FRAME_FD=3 "$@" 3>"$fifo" >/dev/null 2>"$work/stderr" &
  pid=$!
  local byte=""
  read -r -n 1 byte <"$fifo" || true
  local end="$EPOCHREALTIME"
  if [ -z "$byte" ]; then
    echo "no first frame from: $*" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
  awk -v a="$begin" -v b="$end" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
}

resident_mb() {
  awk '/^VmRSS:/ { printf "%.1f\n", $2 / 1024 }' "/proc/$1/status"
}

stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

profile="$work/profile.db"
for program in bare game cold; do
  : >"$work/$program.ms"
  for run in $(seq "$runs"); do
    case "$program" in
      bare) start_and_wait_first_frame "$bare" 2 >>"$work/$program.ms" ;;
      game) start_and_wait_first_frame "$game" --profile "$profile" --frames 2 >>"$work/$program.ms" ;;
      cold)
        mkdir -p "$work/cache$run"
        XDG_CACHE_HOME="$work/cache$run" start_and_wait_first_frame "$game" --profile "$profile" --frames 2 \
          >>"$work/$program.ms"
        ;;
    esac
    stop "$pid"
  done
done
bare_ms="$(median <"$work/bare.ms")"
game_ms="$(median <"$work/game.ms")"
cold_ms="$(median <"$work/cold.ms")"

start_and_wait_first_frame "$bare" "$((seconds + 1))" >/dev/null
sleep "$seconds"
bare_mb="$(resident_mb "$pid")"
stop "$pid"
# The same window drawing one triangle: on a software renderer the first draw
# brings in its shader compiler, which no program that draws can avoid.
start_and_wait_first_frame "$bare" "$((seconds + 1))" --triangle >/dev/null
sleep "$seconds"
triangle_mb="$(resident_mb "$pid")"
stop "$pid"
game_mb=0
busiest=""
for level in $levels; do
  start_and_wait_first_frame "$game" --profile "$profile" --level "$level" >/dev/null
  sleep "$seconds"
  mb="$(resident_mb "$pid")"
  stop "$pid"
  if awk -v a="$mb" -v b="$game_mb" 'BEGIN { exit !(a > b) }'; then
    game_mb="$mb"
    busiest="$level"
  fi
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "first frame: game ${game_ms} ms, bare window ${bare_ms} ms, ratio $(ratio "$game_ms" "$bare_ms") (median of $runs; sound on)"
echo "first frame of a first start (empty shader caches): game ${cold_ms} ms, ratio $(ratio "$cold_ms" "$bare_ms")"
echo "resident after ${seconds} s: game ${game_mb} MB (story level index $busiest, the largest), bare window ${bare_mb} MB, bare window drawing one triangle ${triangle_mb} MB"
