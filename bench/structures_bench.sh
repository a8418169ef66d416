#!/usr/bin/env bash
# What the set for every structure and the alternatives cost: zelk-split on
# 1,000,000 characters of real text (Debian's zh_CN translations) with the
# default set and with --with structures, and the reading back of each with
# the build's join model (which carries the alternatives) and with one made
# from the same counts without them (time, best of 7, and the largest
# resident memory); the join model's size with and without them.
#   bench/structures_bench.sh [BUILD_DIR]
set -euo pipefail
build=$(realpath "${1:-build}")
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
bash "$root/bench/model_without_alternatives.sh" "$build" without.bin
bash "$root/bench/translations.sh" zh_CN | python3 -c '
import sys
text = sys.stdin.read()
print((text * (1000000 // len(text) + 1))[:1000000], end="")' > text.txt
"$build/tools/zelk-dict" create --database default.dll 2> /dev/null
"$build/tools/zelk-dict" create --with structures --database structures.dll 2> /dev/null
# The splits are made first (the joins read them); then every run, round
# after round, interleaved so that a slow spell of the machine weighs on all
# alike: the least wall time of seven, and the largest resident memory.
split=$build/tools/zelk-split
for set in default structures; do
    "$split" --database "$set.dll" --file text.txt > "$set.split"
done
python3 - "$split" <<'PY'
import os, subprocess, sys, time
split = sys.argv[1]
runs = {}
for s in ("default", "structures"):
    runs[f"split, {s} set"] = [split, "--database", f"{s}.dll", "--file", "text.txt"]
for s in ("default", "structures"):
    join = [split, "--join", "--database", f"{s}.dll", "--file", f"{s}.split"]
    runs[f"join, {s} set, with alternatives"] = join
    runs[f"join, {s} set, without alternatives"] = join[:2] + ["--model", "without.bin"] + join[2:]
best, memory = {}, {}
for _ in range(7):
    for name, command in runs.items():
        start = time.perf_counter()
        with subprocess.Popen(command, stdout=subprocess.DEVNULL) as child:
            _, status, usage = os.wait4(child.pid, 0)
            child.returncode = os.waitstatus_to_exitcode(status)
        if child.returncode:
            sys.exit(f"structures_bench: {' '.join(command)} failed")
        best[name] = min(best.get(name, float("inf")), (time.perf_counter() - start) * 1000)
        memory[name] = max(memory.get(name, 0), usage.ru_maxrss)
for name in runs:
    print(f"{name + ':':44} {best[name]:4.0f} ms, {memory[name] / 1024:.0f} MiB")
PY
echo "join model: $(stat -c %s "$build/data/join-model.bin") bytes with alternatives, $(stat -c %s without.bin) without"
