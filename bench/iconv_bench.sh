#!/usr/bin/env bash
# zelk-split against a plain transcoder, as whole processes on one file of
# 10,000,000 characters of real text (Debian's Chinese translations on this
# machine, bench/translations.sh, and fortunes-zh, repeated to length):
# `iconv -f UTF-8 -t UTF-16LE` and zelk-split with a new database, in turn,
# RUNS times each; their medians, their ratio, and the peak memory of one
# split, and the processor time of both (zelk-split writes its output on a
# second thread). Then a short split's start, for comparison with another
# build.
#   bench/iconv_bench.sh [BUILD_DIR] [RUNS]
set -eu
build=$(realpath "${1:-build}")
runs=${2:-7}
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/tools/zelk-dict" create --database Zelk.dll 2> /dev/null
{
    bash "$here/translations.sh" zh_CN
    bash "$here/translations.sh" zh_TW
    cat /usr/share/games/fortunes/{tang300,song100,chinese}
} > sources.txt
python3 - <<'PY'
text = open("sources.txt", encoding="utf-8").read()
count = 10_000_000
open("text.txt", "w", encoding="utf-8").write((text * (count // len(text) + 1))[:count])
PY
python3 - "$build/tools/zelk-split" "$runs" <<'PY'
import os, statistics, subprocess, sys, time
split, runs = sys.argv[1], int(sys.argv[2])
commands = {
    "iconv": ["iconv", "-f", "UTF-8", "-t", "UTF-16LE", "text.txt"],
    "zelk-split": [split, "--database", "Zelk.dll", "--file", "text.txt"],
}
times = {name: [] for name in commands}
cpu = {name: [] for name in commands}
for _ in range(runs):
    for name, command in commands.items():
        with open(os.devnull, "wb") as null:
            before = os.times()
            start = time.perf_counter()
            subprocess.run(command, stdout=null, check=True)
            times[name].append(time.perf_counter() - start)
            after = os.times()
            cpu[name].append(after.children_user + after.children_system
                             - before.children_user - before.children_system)
median = {name: statistics.median(t) for name, t in times.items()}
size = os.path.getsize("text.txt")
print(f"10,000,000 characters ({size:,} bytes), medians of {runs}, in turn: "
      f"iconv {median['iconv'] * 1e3:.0f} ms, zelk-split {median['zelk-split'] * 1e3:.0f} ms: "
      f"{median['zelk-split'] / median['iconv']:.2f} x")
print(f"processor time, medians: iconv {statistics.median(cpu['iconv']) * 1e3:.0f} ms, "
      f"zelk-split {statistics.median(cpu['zelk-split']) * 1e3:.0f} ms")
short = []
for _ in range(21):
    start = time.perf_counter()
    subprocess.run([split, "--database", "Zelk.dll", "好"], stdout=subprocess.DEVNULL, check=True)
    short.append(time.perf_counter() - start)
print(f"a short split (zelk-split 好): median of 21 {statistics.median(short) * 1e3:.1f} ms")
PY
echo "peak memory of the split: $(/usr/bin/time -f %M "$build/tools/zelk-split" --database Zelk.dll \
    --file text.txt 2>&1 > /dev/null | tail -1) KB"
