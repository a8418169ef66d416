#!/usr/bin/env python3
"""Builds alternatives.tsv: the other common ways of writing the split of
each character the sets split, which zelk-split --join (and the page's 还原)
reads back as it reads the dictionary's own splits, and zelk-split --vary
writes; and readings.tsv: kfcd's ways that the join reads back too, since
people write them so, but that a varied split never writes (they break the
reader's rules). Key, tab, split; several lines a key, none of them the key's split
in the sets. Never put in a Zelk.dll: the window reads only the first row of
a key.

For each key of the default dictionary (cjk-decomp-lr.tsv, supplement.tsv)
and of the set for every structure (structures.tsv, which holds the
top-bottom set):
- the split with a side form of a radical in its standalone form (请 讠青 as
  言青, 拆 扌斥 as 手斥, 使 亻吏 as 人吏, 照 昭灬 as 昭火);
- the split with one part split one level further, as the sets split it
  (谢 讠射 as 讠身寸, 树 木对 as 木又寸, 来 一米 as 一丷木) or, for a part no
  set splits, as kfcd writes it where that is one stroke beside one
  character (的 白勺 as 白勹丶 and 丿日勺, 和 禾口 as 丿木口), and that with
  its radicals standalone (言身寸);
- kfcd's splits of the key (kfcd/chaizi, CC BY 3.0, pinned as
  generate-structures.py pins it) as kfcd writes them, with its stand-ins
  (丝 扁 for 编, 才 戈 for 我) and strokes (一 丿 月 for 有), since people
  write them so: two to six parts, each a character of GBK ('□' is none),
  each character among them one that the character's structure shows;
the others of two to five parts, with one bare stroke at most; none made of
strokes alone, none the key itself. Every way obeys the reader's rules
(reader_rules.py: no historical form, no added stroke, no rare shape the
sets write plainly, no way for a character the reader leaves whole), and
none is a split of the sets beside characters of running text that running
text often joins (让's 言卜一, read as 言 and 上).

    python3 data/generate-alternatives.py [--chaizi DIR]
"""

import argparse
import os
import sys
import tempfile

FOLDER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, FOLDER)
import data_scripts  # noqa: E402
import reader_rules  # noqa: E402

MAX_PARTS = 5
# How often the join's model must have counted a character for it to be one
# of running text (as core/join/Joiner.cpp's kRunningTextCount), and the
# level of a pair of characters (character-bigrams.txt) that running text
# sets side by side often (言上: 19; 木对: 9).
RUNNING_TEXT = 1000
COMMON_PAIR = 15
# kfcd's stand-ins for side forms, which people write so (我 才戈, 编 丝扁).
KFCD_STAND_INS = ["才扌", "丝纟糹", "草艹", "西覀襾"]
# Parts kfcd cuts into a stroke and a character that no reader sees in them
# (日 口丶, 十 一丨, 小 八亅, 彳 丿人): they stay whole in the ways.
UNSEEN_CUTS = set("日十工干丁小七于丂卯卄丬爫彳厂久丐艺发皮卂自")
# A split one level further may set one stroke beside its characters (的
# 白勹丶, 和 丿木口), as the sets' own splits do (千 丿十).
MAX_STROKES = 1
# kfcd's splits are taken as kfcd writes them, up to this many parts.
MAX_KFCD_PARTS = 6
# Side forms of radicals and the characters they stand for.
STANDALONE = {
    "讠": "言", "訁": "言", "扌": "手", "亻": "人", "氵": "水", "忄": "心", "钅": "金",
    "釒": "金", "饣": "食", "飠": "食", "纟": "糸", "糹": "糸", "礻": "示", "衤": "衣",
    "犭": "犬", "刂": "刀", "灬": "火", "牜": "牛",
}


def standalone(split):
    return "".join(STANDALONE.get(part, part) for part in split)


def one_level_further(split, dictionary):
    """The split with one of its parts split by the dictionary, each way."""
    for at, part in enumerate(split):
        if part in STANDALONE:
            continue
        further = dictionary.get(part)
        if further and further != part:
            yield split[:at] + further + split[at + 1:]


def reads_as_others(way, standing, pieces, levels):
    """Whether the join may read the way as other characters: a split the
    sets write (for which the join asks nothing) beside characters of
    running text that no set splits, where running text often sets those
    characters side by side (让's 言卜一 reads as 言 beside 上's 卜一: 言上 is
    common). Ways of plain characters alone (他 人也) are the join's to
    weigh: it reads them as the character where the text shows other ways
    near."""
    # reached[i]: the last character of each reading of way[:i] with a
    # split of the sets in it (True) or without (False).
    reached = [dict() for _ in range(len(way) + 1)]
    reached[0][""] = False
    for end in range(1, len(way) + 1):
        for start in range(max(0, end - MAX_KFCD_PARTS), end):
            piece = way[start:end]
            if piece == way:
                continue
            read = pieces.get(piece) or (piece if piece in standing else None)
            for last, split in reached[start].items():
                if read and (not last or levels.get(last + read, 0) >= COMMON_PAIR):
                    reached[end][read] = reached[end].get(read, False) or split or piece in pieces
    return any(reached[len(way)].values())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--chaizi", help="a clone of kfcd/chaizi at the pinned commit")
    arguments = parser.parse_args()
    structures_generator = data_scripts.load("generate-structures.py")
    generator = data_scripts.load("generate-dictionary.py")
    chaizi = structures_generator.read_chaizi(arguments.chaizi)
    simplified = structures_generator.parse_chaizi(chaizi["chaizi-jt.txt"])
    traditional = structures_generator.parse_chaizi(chaizi["chaizi-ft.txt"])

    default = generator.read_default_dictionary(FOLDER)
    every = generator.read_entries(os.path.join(FOLDER, "structures.tsv"))
    every.update(default)

    def legible(key, parts, most=MAX_KFCD_PARTS):
        return (2 <= len(parts) <= most and key not in parts
                and all(len(p) == 1 and generator.in_gbk(p) for p in parts)
                and not all(p in structures_generator.BARE_STROKES or p == "一" for p in parts))

    with tempfile.TemporaryDirectory() as workdir:
        structures = generator.fetch_structures(workdir)
    rules = reader_rules.for_generator(generator, structures)
    # kfcd's ways pass the structure check (its stand-ins allowed, its
    # strokes not checked), which drops a part no reader finds in the
    # character (西 一四, 是 曰疋) and the traditional key kfcd glues onto
    # some splits (将 爿肉寸將).
    generator.SUBSTITUTES.extend(set(group) for group in KFCD_STAND_INS)
    check = generator.StructureCheck(structures, {})
    # A part splits as the sets split it, or else as kfcd does where that is
    # one stroke beside one character (勺 勹丶, 白 丿日, 禾 丿木): never a
    # single shape cut into others (口 冂一, 木 十人), which no reader sees.
    part_splits = dict(every)
    for part, splits in list(simplified.items()) + list(traditional.items()):
        for parts in splits:
            bare = [p for p in parts if p in structures_generator.BARE_STROKES]
            if part not in part_splits and part not in UNSEEN_CUTS and len(parts) == 2 \
                    and len(bare) == 1 and legible(part, parts, MAX_PARTS):
                part_splits[part] = "".join(parts)

    def acceptable(key, parts, strokes=0):
        bare = sum(p in structures_generator.BARE_STROKES for p in parts)
        return legible(key, parts, MAX_PARTS) and bare <= strokes and bare < len(parts) - 1

    rows = []
    read_only = []  # kfcd's ways that the rules keep from being written
    # The splits the sets write (split -> character), and the characters of
    # running text (as the join counts them) that they leave whole.
    pieces = {split: key for key, split in sorted(every.items(), reverse=True)}
    standing = {c for c, n in reader_rules.read_counts().items()
                if n >= RUNNING_TEXT and c not in every}
    levels = reader_rules.read_pair_levels()
    counts = {"standalone radical": 0, "one level further": 0, "kfcd": 0,
              "left out, read as other characters": 0}
    for key in sorted(every):
        split = every[key]
        found = []

        def add(candidate, kind, strokes=0):
            candidate = rules.alternative(key, candidate)
            if not candidate or candidate == split or candidate in found:
                return
            if reads_as_others(candidate, standing, pieces, levels):
                counts["left out, read as other characters"] += 1
                return
            if kind == "kfcd" or acceptable(key, list(candidate), strokes):
                found.append(candidate)
                counts[kind] += 1

        add(standalone(split), "standalone radical")
        for deeper in one_level_further(split, part_splits):
            add(deeper, "one level further", MAX_STROKES)
            add(standalone(deeper), "one level further", MAX_STROKES)
        first, second = (simplified, traditional) if generator.encodable(key, "gb2312") \
            else (traditional, simplified)
        kfcd = [parts for parts in first.get(key, []) + second.get(key, []) if legible(key, parts)]
        for parts in kfcd:
            characters = "".join(p for p in parts if p not in structures_generator.BARE_STROKES)
            if check.passes(key, characters.replace("一", "")):
                add("".join(parts), "kfcd")
        rows.extend((key, alternative) for alternative in found)
        read_only.extend((key, way) for way in dict.fromkeys("".join(p) for p in kfcd)
                         if way != split and way not in found)
    # A way to write that is another character's way to read is no way to
    # write: the join could not tell them apart.
    read_as = {}
    for key, way in read_only:
        read_as.setdefault(way, set()).add(key)
    written = [(key, way) for key, way in rows if read_as.get(way, {key}) <= {key}]
    counts["left out, another character's reading"] = len(rows) - len(written)
    source = f"{structures_generator.CHAIZI_REPOSITORY}@{structures_generator.CHAIZI_COMMIT[:12]}"
    generator.write_tsv(
        os.path.join(FOLDER, "alternatives.tsv"),
        ["Generated by data/generate-alternatives.py from the sets and", f"{source} "
         "(chaizi-jt.txt, chaizi-ft.txt); do not edit. Other ways of writing the",
         "splits, read back by the join and written by varied splits: CC BY 3.0",
         "(kfcd's), MIT; see NOTICE."],
        written)
    generator.write_tsv(
        os.path.join(FOLDER, "readings.tsv"),
        ["Generated by data/generate-alternatives.py from", f"{source} "
         "(chaizi-jt.txt, chaizi-ft.txt); do not edit. kfcd's ways of writing",
         "splits that the join reads back (compiled into the join model with",
         "alternatives.tsv) but a varied split never writes, since the reader's",
         "rules keep them from it: CC BY 3.0 (kfcd's); see NOTICE."],
        read_only)
    for kind, count in counts.items():
        print(f"{kind}: {count} alternatives")
    rules.report()


if __name__ == "__main__":
    sys.exit(main())
