#!/usr/bin/env bash
# Runs clang-tidy with the tree's .clang-tidy over every C++ file the dev
# build compiles (its compile_commands.json) and fails on any finding.
# The dev build's precompiled header is GCC's, which clang cannot read: the
# commands here include the header's text instead, and leave out -Werror,
# since clang warns about other things than GCC does.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/dev}
jobs=${JOBS:-$(nproc)}
for tool in clang-tidy run-clang-tidy; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "tidy: $tool is not installed (make deps installs it)" >&2
    exit 2
  fi
done
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: $build/compile_commands.json is missing; build the dev preset first (make build-dev)" >&2
  exit 2
fi

work=build/tidy
mkdir -p "$work"
python3 - "$build" "$work" "$PWD" <<'PY'
import json, os, re, shutil, sys
build, work, root = sys.argv[1], sys.argv[2], sys.argv[3]
commands = json.load(open(os.path.join(build, "compile_commands.json")))
kept = []
for entry in commands:
    path = os.path.realpath(entry["file"])
    if not any(path.startswith(os.path.join(root, d) + os.sep) for d in ("src", "tests", "bench")):
        continue
    command = entry["command"]
    def pch_text(match):
        header = match.group(1)
        copy = os.path.join(os.path.realpath(work), "pch", os.path.basename(os.path.dirname(header)) + ".hxx")
        os.makedirs(os.path.dirname(copy), exist_ok=True)
        shutil.copyfile(header, copy)
        return "-include " + copy
    command = re.sub(r"-include (\S*cmake_pch\.hxx)", pch_text, command)
    command = command.replace(" -Werror", "").replace(" -Winvalid-pch", "")
    kept.append(dict(entry, command=command))
json.dump(kept, open(os.path.join(work, "compile_commands.json"), "w"), indent=1)
PY

# run-clang-tidy prints every finding; its exit status alone does not
# count warnings, so the findings are counted here.
log=$work/findings.txt
run-clang-tidy -p "$work" -j "$jobs" -quiet "$PWD/(src|tests|bench)/" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$log" || true
# A header's finding is reported once for every file that includes it.
findings=$(grep -E '^/.*: (warning|error): ' "$log" | sort -u || true)
if [ -n "$findings" ]; then
  printf '%s\n' "$findings"
  echo "tidy: $(printf '%s\n' "$findings" | wc -l) findings, by check:"
  printf '%s\n' "$findings" | sed -n 's/.*\[\([^]]*\)\]$/\1/p' | sort | uniq -c | sort -rn
  echo "tidy: the full output is in $log"
  exit 1
fi
echo "tidy: no findings"
