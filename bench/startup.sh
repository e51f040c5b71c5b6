#!/usr/bin/env bash
# The window's start-up, exit and memory against a bare SDL2 + GL window of
# ours (bench_bare_window), on the same machine in the same run, the pairs
# alternated run by run:
#  - first frame: from starting the program to its first frame on screen
#    (each program writes a byte to ZUVY_FIRST_FRAME_FD then), median of RUNS,
#    in each state of the shader caches: both warm (a player's later starts),
#    both empty (a machine's very first start), only the driver's empty (the
#    game's own program cache kept, the driver's compiled code gone), each on
#    every core and on two (taskset -c 0,1, the bare window likewise);
#  - a one-frame run, start to exit: `zuvy --frames 1`, sound on and with
#    --mute, against the bare window showing one frame, median of RUNS;
#  - resident memory: VmRSS after SECONDS of showing frames, the game in each
#    story level in turn (the largest is reported), with sound on; beside it
#    the bare window as it is and drawing one triangle (MEMORY=0 leaves it out).
# The load average is printed beside the figures. BEFORE=other/build also
# measures that build's game the same way, alternated with this one.
# Needs a display: run under xvfb-run, e.g.
#   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" bench/startup.sh build/release
set -euo pipefail
build="${1:-build/release}"
runs="${RUNS:-7}"
seconds="${SECONDS_SHOWN:-6}"
levels="${LEVELS:-0 1 2 3 4 5 6 7 8 9 10 11 12 13 14}"
game="$build/src/app/zuvy"
before="${BEFORE:+$BEFORE/src/app/zuvy}"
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

# The milliseconds "$@" takes from its start to its exit.
start_to_exit() {
  local begin="$EPOCHREALTIME"
  "$@" >/dev/null 2>"$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
  awk -v a="$begin" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
}

resident_mb() {
  awk '/^VmRSS:/ { printf "%.1f\n", $2 / 1024 }' "/proc/$1/status"
}

stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
load() { cut -d' ' -f1 /proc/loadavg; }

profile="$work/profile.db"
games="game"
[ -n "$before" ] && games="game before"
program_of() { [ "$1" = before ] && echo "$before" || echo "$game"; }
# Caches as a player's later start has them: made by one start of their own.
for g in $games; do
  mkdir -p "$work/warm-$g"
  XDG_CACHE_HOME="$work/warm-$g" "$(program_of "$g")" --profile "$profile" --frames 2 >/dev/null 2>&1
done

# One start of game $1 in cache state $2 (warm, empty, driver) on cores $3 (all, two).
first_frame() {
  local g="$1" state="$2" cores="$3" caches="$work/warm-$1"
  local pin=()
  [ "$cores" = two ] && pin=(taskset -c 0,1)
  if [ "$state" != warm ]; then
    caches="$work/caches-$g-$state-$cores-$run"
    mkdir -p "$caches"
    # The game's own cache kept; the driver makes its folder afresh.
    [ "$state" = driver ] && cp -r "$work/warm-$g/zuvy-girl" "$caches/"
  fi
  XDG_CACHE_HOME="$caches" start_and_wait_first_frame "${pin[@]}" "$(program_of "$g")" --profile "$profile" --frames 2
}

states="warm empty driver"
loads=""
for run in $(seq "$runs"); do
  loads="$loads $(load)"
  for cores in all two; do
    pin=()
    [ "$cores" = two ] && pin=(taskset -c 0,1)
    start_and_wait_first_frame "${pin[@]}" "$bare" 2 >>"$work/bare-$cores.ms"
    stop "$pid"
    for state in $states; do
      for g in $games; do
        first_frame "$g" "$state" "$cores" >>"$work/$g-$state-$cores.ms"
        stop "$pid"
      done
    done
  done
  start_to_exit "$bare" >>"$work/bare-exit.ms"
  for g in $games; do
    XDG_CACHE_HOME="$work/warm-$g" start_to_exit "$(program_of "$g")" --profile "$profile" --frames 1 >>"$work/$g-exit.ms"
    XDG_CACHE_HOME="$work/warm-$g" start_to_exit "$(program_of "$g")" --profile "$profile" --frames 1 --mute \
      >>"$work/$g-mute-exit.ms"
  done
done

for cores in all two; do
  bare_ms="$(median <"$work/bare-$cores.ms")"
  [ "$cores" = all ] && where="every core" || where="2 cores"
  for state in $states; do
    case "$state" in
      warm) what="both caches warm" ;;
      empty) what="both caches empty" ;;
      driver) what="only the driver's cache empty" ;;
    esac
    for g in $games; do
      ms="$(median <"$work/$g-$state-$cores.ms")"
      echo "first frame, $where, $what: $g ${ms} ms, bare window ${bare_ms} ms, ratio $(ratio "$ms" "$bare_ms")"
    done
  done
done
bare_exit="$(median <"$work/bare-exit.ms")"
for g in $games; do
  ms="$(median <"$work/$g-exit.ms")"
  mute="$(median <"$work/$g-mute-exit.ms")"
  echo "one-frame run, start to exit, sound on: $g ${ms} ms, bare window ${bare_exit} ms, ratio $(ratio "$ms" "$bare_exit"); with --mute ${mute} ms, ratio $(ratio "$mute" "$bare_exit")"
done
echo "(medians of $runs; load average at each run:$loads)"
[ "${MEMORY:-1}" = 0 ] && exit 0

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

echo "resident after ${seconds} s: game ${game_mb} MB (story level index $busiest, the largest), bare window ${bare_mb} MB, bare window drawing one triangle ${triangle_mb} MB"
