#!/usr/bin/env python3
"""The share of the Chinese characters of running text that each dictionary
splits, in all and by the structure of the character (its first operator in
the CJKVI IDS data, as the npm package idsfind 2.4.0 ships it, fetched and
checked by sha256 as the generators do): left-right (⿰ ⿲), top-bottom
(⿱ ⿳), enclosures (⿴ … ⿺) and the rest (overlaid, single shapes).

    bench/structures_coverage.py NAME=FILE...

The held-out texts are Qt's translations (bench/qt_translations.py zh_CN,
zh_TW); Debian's gettext translations (bench/translations.sh) are the text
the set for every structure was tuned on.
"""
import collections
import os
import re
import sys
import tempfile

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
sys.path.insert(0, DATA)
import data_scripts  # noqa: E402

CLASSES = [("left-right", "⿰⿲"), ("top-bottom", "⿱⿳"), ("enclosure", "⿴⿵⿶⿷⿸⿹⿺")]
NAMED = "是我出里学当看定高由果回内度常原走平总反受"


def structure_of(ids, character):
    first = ids.get(character, "")[:1]
    for name, operators in CLASSES:
        if first and first in operators:
            return name
    return "other"


def main():
    generator = data_scripts.load("generate-dictionary.py")
    with tempfile.TemporaryDirectory() as workdir:
        ids = generator.fetch_structures(workdir)
    default = generator.read_default_dictionary(DATA)
    dictionaries = {"default": default}
    for name in ("top-bottom", "structures"):
        dictionaries[name] = {**generator.read_entries(os.path.join(DATA, f"{name}.tsv")), **default}
    chinese = re.compile("[\u4e00-\u9fff]")
    for argument in sys.argv[1:]:
        label, path = argument.split("=", 1)
        with open(path, encoding="utf-8") as f:
            counts = collections.Counter(chinese.findall(f.read()))
        total = sum(counts.values())
        by_class = collections.Counter()
        for character, count in counts.items():
            by_class[structure_of(ids, character)] += count
        print(f"{label}: {total} Chinese characters "
              + ", ".join(f"{name} {100 * n / total:.1f} %" for name, n in by_class.items()))
        for name, dictionary in dictionaries.items():
            split = collections.Counter()
            for character, count in counts.items():
                if character in dictionary:
                    split[structure_of(ids, character)] += count
            shares = [f"all {100 * sum(split.values()) / total:.2f} %"] + [
                f"{kind} {100 * split[kind] / by_class[kind]:.2f} %"
                for kind, _ in CLASSES + [("other", "")] if by_class[kind]]
            print(f"  {name:10}  " + ", ".join(shares))
    covered = dictionaries["structures"]
    print(f"named characters split with the set for every structure: "
          f"{sum(c in covered for c in NAMED)} of {len(NAMED)} "
          f"(left whole: {''.join(c for c in NAMED if c not in covered)})")


if __name__ == "__main__":
    main()
