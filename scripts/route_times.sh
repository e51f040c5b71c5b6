#!/usr/bin/env bash
# The route time of every story level and daily challenge: the game seconds
# from the moment the player gets control (Skip) to the moment the winning
# route meets the goal, read from the winning scenarios' `time control` and
# `time won` marks. Usage: scripts/route_times.sh [path/to/zuvy]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
zuvy="${1:-$here/build/release/src/app/zuvy}"
scenarios="$here/tests/scenarios"

row() {
    local label="$1" file="$2" out control won
    out="$("$zuvy" --headless --scenario "$file" 2>&1 || true)"
    control="$(sed -n 's/.* time control \([0-9.]*\) s.*/\1/p' <<<"$out" | head -1)"
    won="$(sed -n 's/.* time won \([0-9.]*\) s.*/\1/p' <<<"$out" | head -1)"
    if [[ -z "$control" || -z "$won" ]] || ! grep -q ' 0 failed' <<<"$out"; then
        echo "| $label | does not win: $(tail -1 <<<"$out") |"
        return
    fi
    awk -v l="$label" -v a="$control" -v b="$won" 'BEGIN { printf "| %s | %.1f |\n", l, b - a }'
}

echo "| level | route time (s) |"
echo "|---|---|"
for n in $(seq 1 15); do
    file="$(find "$scenarios" -name "$(printf 'level%02d_win.scn' "$n")" | head -1)"
    row "$n" "$file"
done
for n in $(seq 0 4); do
    row "challenge $((n + 1))" "$scenarios/challenge/challenge${n}_win.scn"
done
