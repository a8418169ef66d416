#!/usr/bin/env python3
"""A text as another data set splits it: each character that DICTIONARY (a
TSV export) splits written with kfcd's first split of it (kfcd/chaizi at the
commit generate-structures.py pins, checked by sha256; traditional text takes
chaizi-ft.txt first), every other character as it is.

    other_convention.py DICTIONARY TEXT zh_CN|zh_TW [CHAIZI_DIR] > OUT
"""
import os
import sys

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
sys.path.insert(0, DATA)
import data_scripts  # noqa: E402


def main():
    dictionary_path, text_path, locale = sys.argv[1:4]
    structures = data_scripts.load("generate-structures.py")
    chaizi = structures.read_chaizi(sys.argv[4] if len(sys.argv) > 4 else None)
    simplified = structures.parse_chaizi(chaizi["chaizi-jt.txt"])
    traditional = structures.parse_chaizi(chaizi["chaizi-ft.txt"])
    first, second = (traditional, simplified) if locale == "zh_TW" else (simplified, traditional)
    dictionary = data_scripts.load("generate-dictionary.py").read_entries(dictionary_path)
    written = 0
    out = []
    with open(text_path, encoding="utf-8") as f:
        for character in f.read():
            splits = [s for s in first.get(character, []) + second.get(character, [])
                      if all(len(part) == 1 and part != "□" for part in s)]
            if character in dictionary and splits:
                out.append("".join(splits[0]))
                written += 1
            else:
                out.append(character)
    sys.stdout.write("".join(out))
    print(f"{written} characters written with kfcd's splits", file=sys.stderr)


if __name__ == "__main__":
    main()
