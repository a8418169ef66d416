#!/usr/bin/env bash
# From the key to the result on the clipboard: zelk-clip on a post of 2,000
# characters of real text (Debian's Chinese fortunes) on a virtual X display,
# timed from its start until it ends, which it does once the clipboard holds
# the split; zelk-split on the same text beside it, in turn, rounds times,
# medians and bests.
#   bench/clip_bench.sh BUILD_DIR [ROUNDS]      (e.g. bench/clip_bench.sh build 11)
set -euo pipefail
if [[ -z ${ZELK_BENCH_DISPLAY:-} ]]; then
    export ZELK_BENCH_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 640x480x24" "$0" "$@"
fi
build=$(cd "$1" && pwd)
rounds=${2:-11}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$build/tools/zelk-dict" create --database Zelk.dll 2> /dev/null
python3 - > post.txt << 'TEXT'
text = open("/usr/share/games/fortunes/chinese", encoding="utf-8").read()
chinese = [i for i, c in enumerate(text) if "\u4e00" <= c <= "\u9fff"]
print(text[: chinese[1999] + 1], end="")
TEXT
now() { date +%s%N; }
clip_times=() split_times=()
for _ in $(seq "$rounds"); do
    xclip -selection clipboard -i < post.txt
    start=$(now)
    "$build/clip/zelk-clip" --database Zelk.dll
    clip_times+=($((($(now) - start) / 1000)))
    start=$(now)
    "$build/tools/zelk-split" --keep-markup --database Zelk.dll --file post.txt > split.txt
    split_times+=($((($(now) - start) / 1000)))
done
[[ $(xclip -selection clipboard -o) == "$(cat split.txt)" ]] || { echo "the clipboard is not zelk-split's" >&2; exit 1; }
stats() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {printf "median %.1f ms, best %.1f ms", a[int((NR+1)/2)]/1000, a[1]/1000}'; }
echo "A post of 2,000 Chinese characters ($(wc -c < post.txt) bytes), $rounds rounds in turn (bench/clip_bench.sh $1 $rounds):"
echo "  zelk-clip, key to clipboard:   $(stats "${clip_times[@]}")"
echo "  zelk-split --keep-markup:      $(stats "${split_times[@]}")"
