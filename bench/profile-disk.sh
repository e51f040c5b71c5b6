#!/usr/bin/env bash
# How long a profile write takes to reach the disk with every core busy:
# bench_store's BM_WriteToDiskLagUnderLoad (a thread spinning on each core
# and another program writing and syncing without pause, 400 writes a few
# milliseconds apart, each timed from setInt until the store says it is on
# disk), run RUNS times, each beside its yardstick: a bare 4 KiB write and
# fdatasync in the same folder under the same load, alternated write by write.
# EXTRA=N adds N more busy processes for the runs (a machine busier still).
# Prints each run with the load average at its start, then the medians and
# the worst write of all.
#   bench/profile-disk.sh build/release
set -euo pipefail
build="${1:-build/release}"
runs="${RUNS:-5}"
extra="${EXTRA:-0}"
bench="$build/bench/bench_store"
busy=()
stop_busy() { for p in "${busy[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap stop_busy EXIT
for _ in $(seq "$extra"); do
  sh -c 'while :; do :; done' &
  busy+=("$!")
done

ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
# The value of counter $1 in a console line of Google Benchmark (k for thousands).
counter() {
  awk -v name="$1" '{ for (i = 1; i <= NF; ++i) if (index($i, name "=") == 1) {
    v = substr($i, length(name) + 2); m = 1
    if (v ~ /k$/) { m = 1000; v = substr(v, 1, length(v) - 1) }
    print v * m } }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

out="$(mktemp)"
trap 'stop_busy; rm -f "$out"' EXIT
: >"$out.p50"; : >"$out.p99"; : >"$out.max"; : >"$out.sync99"; : >"$out.syncmax"
for run in $(seq "$runs"); do
  load="$(cut -d' ' -f1 /proc/loadavg)"
  line="$("$bench" --benchmark_filter='BM_WriteToDiskLagUnderLoad' 2>/dev/null | grep '^BM_WriteToDiskLagUnderLoad')"
  p50="$(counter p50_us <<<"$line")"; p99="$(counter p99_us <<<"$line")"; max="$(counter max_us <<<"$line")"
  s99="$(counter sync_p99_us <<<"$line")"; smax="$(counter sync_max_us <<<"$line")"
  echo "$p50" >>"$out.p50"; echo "$p99" >>"$out.p99"; echo "$max" >>"$out.max"
  echo "$s99" >>"$out.sync99"; echo "$smax" >>"$out.syncmax"
  echo "run $run (load average $load): p50 $(ms "$p50") ms, p99 $(ms "$p99") ms, worst $(ms "$max") ms; bare sync p99 $(ms "$s99") ms, worst $(ms "$smax") ms"
done
worst="$(sort -n "$out.max" | tail -1)"
echo "medians of $runs: p50 $(ms "$(median <"$out.p50")") ms, p99 $(ms "$(median <"$out.p99")") ms, worst $(ms "$(median <"$out.max")") ms; bare sync p99 $(ms "$(median <"$out.sync99")") ms, worst $(ms "$(median <"$out.syncmax")") ms; the worst write of all $(ms "$worst") ms"
rm -f "$out".*
