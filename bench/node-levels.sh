#!/bin/sh
# The busiest story levels' whole headless frame (bench_levels' measure: the
# level's winning scenario, every frame timed) in WebAssembly under Node
# against the same frame native, from the release and web presets' builds:
#   cmake --preset release && cmake --build --preset release --target zuvy_headless
#   cmake --preset web && cmake --build --preset web --target zuvy_headless
#   sh bench/node-levels.sh [RUNS]
# Each run plays the scenario three times in one process (the engine warm,
# as in bench_levels' repeated iterations); the figures are medians over
# RUNS runs (default 5) of each run's median and p99, with the load average.
# Node compiles the module with its quick baseline compiler first and the
# optimising one later, function by function; ZUVY_NODE_FLAGS=--no-liftoff
# optimises everything before the start (about a second) and takes those
# late compiles out of the p99.
set -eu
runs="${1:-5}"
native=build/release/src/app/zuvy-headless
wasm=build/wasm/src/app/zuvy-headless
for level in 07 15; do
  script=$(find tests/scenarios -name "level${level}_win.scn" | head -n 1)
  for build in native wasm; do
    eval program=\$$build
    i=0
    : >/tmp/zuvy-node-levels.$$
    while [ "$i" -lt "$runs" ]; do
      "$program" --headless --scenario "$script" "$script" "$script" --frame-times | tail -n 1 >>/tmp/zuvy-node-levels.$$
      i=$((i + 1))
    done
    median=$(sed 's/.*median \([0-9.]*\) us.*/\1/' /tmp/zuvy-node-levels.$$ | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
    p99=$(sed 's/.*p99 \([0-9.]*\) us.*/\1/' /tmp/zuvy-node-levels.$$ | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
    eval "${build}_median=$median ${build}_p99=$p99"
    echo "level $level $build: median $median us, p99 $p99 us (load average $(cut -d' ' -f1-3 /proc/loadavg))"
  done
  echo "level $level wasm/native: median $(echo "$wasm_median / $native_median" | bc -l | cut -c1-4)," \
       "p99 $(echo "$wasm_p99 / $native_p99" | bc -l | cut -c1-4)"
done
rm -f /tmp/zuvy-node-levels.$$
