#!/usr/bin/env bash
# How surely --one-per-word's text reads back: 1,000 listed words (the most
# frequent runs of two to four Chinese characters of a real text, Debian's
# zh_CN or zh_TW translations), the text split with --only and
# --one-per-word, the result read back with --join; the share of the split
# occurrences whose characters the reading gives back.
#   bench/one_per_word_bench.sh BUILD_DIR/tools [zh_CN|zh_TW]
set -euo pipefail
tools=$(realpath "${1:-build/tools}")
locale=${2:-zh_CN}
bench=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$tools/zelk-dict" create 2>/dev/null
bash "$bench/translations.sh" "$locale" > text.txt
python3 - <<'PY'
import collections, re
text = open("text.txt", encoding="utf-8").read()
counts = collections.Counter()
for run in re.findall(r"[\u4e00-\u9fff]+", text):
    for n in (2, 3, 4):
        for i in range(len(run) - n + 1):
            counts[run[i:i + n]] += 1
words = [w for w, _ in counts.most_common(1000)]
open("words.txt", "w", encoding="utf-8").write("\n".join(words) + "\n")
PY
"$tools/zelk-split" --only-file words.txt --one-per-word --file text.txt > split.txt 2> warnings.txt
"$tools/zelk-split" --join --file split.txt > joined.txt
# The words that are split: a word alone, split, is no longer itself.
"$tools/zelk-split" --only-file words.txt --one-per-word --file words.txt > words-split.txt 2>/dev/null
python3 - "$locale" <<'PY'
import difflib, sys
original = open("text.txt", encoding="utf-8").read().split("\n")
split = open("split.txt", encoding="utf-8").read().split("\n")
joined = open("joined.txt", encoding="utf-8").read().split("\n")
listed = open("words.txt", encoding="utf-8").read().split()
alone = open("words-split.txt", encoding="utf-8").read().split()
words = [w for w, s in zip(listed, alone) if w != s]
occurrences = read_back = 0
for o, s, j in zip(original, split, joined):
    # The characters of o that the reading changed.
    changed = set()
    if o != j:
        for tag, a1, a2, _, _ in difflib.SequenceMatcher(None, o, j, autojunk=False).get_opcodes():
            if tag != "equal":
                changed.update(range(a1, max(a2, a1 + 1)))
    for word in words:
        at = o.find(word)
        while at >= 0:
            occurrences += 1
            read_back += not changed.intersection(range(at, at + len(word)))
            at = o.find(word, at + 1)
print(f"one_per_word_bench: {sys.argv[1]}, 1,000 listed words ({len(words)} with a character to split), "
      f"{occurrences} of their occurrences split")
print(f"  read back to their word: {read_back} ({100 * read_back / max(occurrences, 1):.2f} %)")
PY
cat warnings.txt
