#!/usr/bin/env bash
# What the set for every structure and the alternatives cost: zelk-split on
# 1,000,000 characters of real text (Debian's zh_CN translations) with the
# default set and with --with structures, and the reading back of each with
# the build's join model (which carries the alternatives) and with one made
# from the same counts without them (time, best of 5, and the largest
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
# best_of_5 OUT ARGS...: the least wall time of five runs in ms, and the
# largest resident memory of them in MiB.
best_of_5() {
    local out=$1
    shift
    python3 - "$out" "$@" <<'PY'
import resource, subprocess, sys, time
out, command = sys.argv[1], sys.argv[2:]
best = None
for _ in range(5):
    start = time.perf_counter()
    with open(out, "wb") as f:
        subprocess.run(command, stdout=f, check=True)
    ms = (time.perf_counter() - start) * 1000
    best = ms if best is None else min(best, ms)
print(f"{best:.0f} ms, {resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024:.0f} MiB")
PY
}
split=$build/tools/zelk-split
for set in default structures; do
    echo "split, $set set:   $(best_of_5 "$set.split" "$split" --database "$set.dll" --file text.txt)"
done
for set in default structures; do
    echo "join, $set set, with alternatives:    $(best_of_5 /dev/null "$split" --join --database "$set.dll" --file "$set.split")"
    echo "join, $set set, without alternatives: $(best_of_5 /dev/null "$split" --join --database "$set.dll" --model without.bin --file "$set.split")"
done
echo "join model: $(stat -c %s "$build/data/join-model.bin") bytes with alternatives, $(stat -c %s without.bin) without"
