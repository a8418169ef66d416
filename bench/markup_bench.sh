#!/usr/bin/env bash
# What keeping markup costs: zelk-split on 1,000,000 characters of posts
# (real lines of Debian's zh_CN translations, each with a link, a mention,
# a topic, an emoji code or an address around it), plain and with
# --keep-markup, and the reading back of each, in the same run.
#   bench/markup_bench.sh BUILD_DIR/tools
set -euo pipefail
tools=$(realpath "${1:-build/tools}")
bench=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$tools/zelk-dict" create 2>/dev/null
bash "$bench/translations.sh" zh_CN > lines.txt
python3 - > posts.txt <<'PY'
marks = ["回复@李明明：", " #今日话题# ", "[微笑]", " https://例子.中国/路径?q=好，", "@王五 ",
         "#话题 ", " zhang.san@mail.qq.com。", "www.baidu.com/s?wd=精神 "]
lines = open("lines.txt", encoding="utf-8").read().split("\n")
out, size, i = [], 0, 0
while size < 1000000:
    line = marks[i % len(marks)] + lines[i % len(lines)] + marks[(i * 5 + 3) % len(marks)]
    out.append(line)
    size += len(line) + 1
    i += 1
print("\n".join(out)[:1000000], end="")
PY
best_of_5() {
    local best="" start end ms input=$1
    shift
    for run in 1 2 3 4 5; do
        start=$(date +%s%N)
        "$tools/zelk-split" "$@" < "$input" > out.txt
        end=$(date +%s%N)
        ms=$(( (end - start) / 1000000 ))
        [[ -z "$best" || $ms -lt $best ]] && best=$ms
    done
    echo "$best"
}
plain=$(best_of_5 posts.txt)
kept=$(best_of_5 posts.txt --keep-markup)
"$tools/zelk-split" < posts.txt > split.txt
"$tools/zelk-split" --keep-markup < posts.txt > split-kept.txt
join_plain=$(best_of_5 split.txt --join)
join_kept=$(best_of_5 split-kept.txt --join --keep-markup)
ratio() { python3 -c "print(f'{$1 / max($2, 1):.2f}')"; }
echo "markup_bench: 1,000,000 characters of posts, best of 5 runs ($(date +%F), $(nproc) cores)"
echo "  split:            plain $plain ms, --keep-markup $kept ms ($(ratio "$kept" "$plain") x)"
echo "  join:             plain $join_plain ms, --keep-markup $join_kept ms ($(ratio "$join_kept" "$join_plain") x)"
