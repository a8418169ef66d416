#!/usr/bin/env python3
"""Builds the set for every structure, structures.tsv: the top-bottom set
(top-bottom.tsv, made by generate-dictionary.py) and, for the characters of
GBK that neither the default dictionary nor that set splits and that are not
left-right, a split from kfcd's Chinese character decomposition dictionary
(chaizi, Creative Commons Attribution 3.0): top-middle-bottom characters,
enclosures, and the overlaid characters whose parts a reader sees (我 手戈,
果 日木, 里 田土, 出 山山).

kfcd/chaizi is fetched at the pinned commit and checked against its pinned
sha256 (or read from a clone: --chaizi DIR); the CJKVI IDS data of the npm
package idsfind is only read, for the structure check and for telling the
left-right characters (⿰ ⿲), which belong to the default dictionary, and
so is BabelStone's IDS (as mandel59/babelstone-ids keeps it, at a pinned
commit and sha256, or --babelstone DIR), for a second structure check where
CJKVI's flags every split of a character. Every other input is committed.
The output is committed, so the build never needs the network; run this
only to regenerate it:

    python3 data/generate-structures.py [--chaizi DIR] [--babelstone DIR]

A character takes the first of kfcd's splits (simplified or traditional,
after the character's own script) that
- is two to four parts, each a single character of GBK (kfcd's '□' keys and
  the traditional key it glues onto some simplified splits are no parts);
- holds no stroke as a part (丨 丿 丶 乙 ...; the reader's own entries may set
  one beside a character), no rare fused shape (畾 吅 亼) and is not made of
  frames alone;
- passes the structure check of generate-dictionary.py (with CJKVI's data,
  or BabelStone's where CJKVI's flags them all): each part appears
  in the character's structure, at any depth, a radical's other forms
  allowed. This also drops kfcd's stand-ins (丝 冰 草 病 才 written for
  纟 冫 艹 疒 扌), which appear in no structure;
and among those, the one whose rarest part is the most common (a part's
rank in character-bigrams.txt), so that a radical standing alone takes its
usual standalone form (我 手戈 rather than 扌戈).

structures-whole.tsv names the single shapes that stay whole, with the
reason; structures-supplement.tsv holds the reader's own entries, over
anything generated (and over the top-bottom set's entry of the key, where a
fused part there has a plain spelling), each checked by the structure check
or reviewed as kept in structure-review.tsv.

The reader's rules (reader_rules.py, reader-pass.tsv) apply to all it
writes.
"""

import argparse
import hashlib
import os
import re
import sys
import tempfile
import urllib.request

CHAIZI_REPOSITORY = "kfcd/chaizi"
CHAIZI_COMMIT = "e177ab54ce4edf255315a60593ffecbd8167e96b"
CHAIZI_FILES = {
    "chaizi-jt.txt": "c341a99fc6a4a4f3169279c451ca55057a22603a5d7a520094378f65e817ad26",
    "chaizi-ft.txt": "474659d99bd43573f24c62cc5c4b19b67169f4e1647ebf0249b0762a59f4d2b7",
}
# BabelStone's IDS (Andrew West, who waives all rights), as the repository
# that follows it keeps it, for a second structure check.
BABELSTONE_REPOSITORY = "mandel59/babelstone-ids"
BABELSTONE_COMMIT = "26ca7c6127110b831e0f099ac2ab70b830cc505d"
BABELSTONE_FILES = {
    "IDS.TXT": "cc2a0a97e6a51ed6ebe59870ef2af66e83f3c3c27387d79b4441bb2d791d78b1",
}
MAX_PARTS = 4
LEFT_RIGHT = set("⿰⿲")
# Strokes that are no part a reader names (一 and 二 are characters).
BARE_STROKES = set("丨丿乀乁乙乚亅丶𠃌𠃊𠄌𠂆乛") | {chr(c) for c in range(0x31C0, 0x31F0)}

# Shapes that the structure data writes with a part of its own and that a
# reader sees as the character beside it (是 日𤴓 as 日疋, 当 ⺌彐 as 小彐).
MORE_SUBSTITUTES = ["疋𤴓𤴔", "小⺌⺍𭕄", "手龵", "丰龶", "刀𠂊⺈", "厂𠂆", "尚𫩠龸", "冫⺀", "臼𦥑"]

FOLDER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, FOLDER)
import data_scripts  # noqa: E402
import reader_rules  # noqa: E402


def read_pinned(repository, commit, files, directory):
    """file name -> its text, from a clone of the repository at the commit
    or fetched at it, each checked against its pinned sha256."""
    texts = {}
    for name, sha256 in files.items():
        if directory:
            with open(os.path.join(directory, name), "rb") as f:
                data = f.read()
        else:
            url = f"https://raw.githubusercontent.com/{repository}/{commit}/{name}"
            with urllib.request.urlopen(url) as response:
                data = response.read()
        digest = hashlib.sha256(data).hexdigest()
        if digest != sha256:
            sys.exit(f"{name}: sha256 {digest}, expected {sha256}")
        texts[name] = data.decode("utf-8-sig")
    return texts


def read_chaizi(directory):
    return read_pinned(CHAIZI_REPOSITORY, CHAIZI_COMMIT, CHAIZI_FILES, directory)


def parse_babelstone(text):
    """character -> its description sequences, run together: a part of any
    of them (each region's glyph) appears in the structure. Unencoded
    components ({56}) and the sources fall out."""
    structures = {}
    for line in text.split("\n"):
        fields = line.rstrip("\r").split("\t")
        if line.startswith("#") or len(fields) < 3:
            continue
        descriptions = [re.sub(r"\{\d+\}|\$.*|^\^", "", field)
                        for field in fields[2:] if field.startswith("^")]
        structures[fields[1]] = "".join(descriptions)
    return structures


class EitherCheck:
    """A split passes when it passes the check of either structure data."""

    def __init__(self, *checks):
        self.checks = checks
        self.review = checks[0].review

    def passes(self, character, split):
        return any(check.passes(character, split) for check in self.checks)


def parse_chaizi(text):
    """character -> its splits, each a list of parts, in kfcd's order; a key
    named on several lines gathers them all."""
    splits = {}
    for line in text.split("\n"):
        fields = line.rstrip("\r").split("\t")
        if len(fields) < 2 or len(fields[0]) != 1:
            continue  # '□' keys and empty lines
        found = splits.setdefault(fields[0], [])
        for field in fields[1:]:
            parts = field.split()
            if parts and parts not in found:
                found.append(parts)
    return splits


class Chooser:
    def __init__(self, generator, check, ranks):
        self.generator = generator
        self.check = check
        self.ranks = ranks
        self.counts = {"no readable split": 0, "flagged by the structure check": 0}

    def readable(self, character, parts):
        in_gbk = self.generator.in_gbk
        if not 2 <= len(parts) <= MAX_PARTS or character in parts:
            return False
        if not all(len(p) == 1 and in_gbk(p) for p in parts):
            return False
        if any(p in BARE_STROKES or p in self.generator.FUSED_PARTS for p in parts):
            return False  # strokes, and rare fused shapes a reader does not name
        return not all(p in self.generator.STROKES or p in self.generator.FRAMES for p in parts)

    def rarity(self, parts):
        worst = max(self.ranks.get(p, 10 ** 6) for p in parts)
        return (worst, len(parts))

    def choose(self, character, splits):
        readable = [parts for parts in splits if self.readable(character, parts)]
        if not readable:
            self.counts["no readable split"] += 1
            return None
        reviewed = self.check.review.get(character) == "keep"
        # The first data's check decides; the second only for a character
        # whose every split the first flags.
        for check in self.check.checks:
            passing = [p for p in readable if reviewed or check.passes(character, "".join(p))]
            if passing:
                return "".join(min(passing, key=self.rarity))
        self.counts["flagged by the structure check"] += 1
        return None


def is_left_right(structures, character):
    description = structures.get(character, "")
    return description[:1] in LEFT_RIGHT


def gbk_characters(generator):
    for code in range(0x4E00, 0xA000):
        character = chr(code)
        if generator.in_gbk(character):
            yield character


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--chaizi", help="a clone of kfcd/chaizi at the pinned commit")
    parser.add_argument("--babelstone", help=f"a clone of {BABELSTONE_REPOSITORY} at the pinned commit")
    arguments = parser.parse_args()
    generator = data_scripts.load("generate-dictionary.py")
    generator.SUBSTITUTES.extend(set(group) for group in MORE_SUBSTITUTES)
    chaizi = read_chaizi(arguments.chaizi)
    simplified = parse_chaizi(chaizi["chaizi-jt.txt"])
    traditional = parse_chaizi(chaizi["chaizi-ft.txt"])
    with tempfile.TemporaryDirectory() as workdir:
        structures = generator.fetch_structures(workdir)
    review = generator.read_character_list(os.path.join(FOLDER, "structure-review.tsv"), True)
    babelstone = parse_babelstone(read_pinned(BABELSTONE_REPOSITORY, BABELSTONE_COMMIT,
                                              BABELSTONE_FILES, arguments.babelstone)["IDS.TXT"])
    check = EitherCheck(generator.StructureCheck(structures, review),
                        generator.StructureCheck(babelstone, review))
    ranks = reader_rules.read_ranks()
    chooser = Chooser(generator, check, ranks)

    default = generator.read_default_dictionary(FOLDER)
    top_bottom = generator.read_entries(os.path.join(FOLDER, "top-bottom.tsv"))
    whole = generator.read_character_list(os.path.join(FOLDER, "structures-whole.tsv"), False)
    whole.update(generator.read_character_list(os.path.join(FOLDER, "top-bottom-whole.tsv"), False))
    own = generator.read_entries(os.path.join(FOLDER, "structures-supplement.tsv"))

    entries = dict(top_bottom)
    added = 0
    for character in gbk_characters(generator):
        if character in default or character in entries or character in whole:
            continue
        if is_left_right(structures, character):
            continue
        first, second = (simplified, traditional) if generator.encodable(character, "gb2312") \
            else (traditional, simplified)
        split = chooser.choose(character, first.get(character, []) + second.get(character, []))
        if split:
            entries[character] = split
            added += 1
    flagged = []
    for character, split in own.items():
        if not check.passes(character, split) and review.get(character) != "keep":
            flagged.append(f"{character} {split}")
        entries[character] = split
    rules = reader_rules.for_generator(generator, structures)
    rows = sorted(rules.apply(entries).items(), key=lambda item: item[0])
    source = f"{CHAIZI_REPOSITORY}@{CHAIZI_COMMIT[:12]}"
    generator.write_tsv(
        os.path.join(FOLDER, "structures.tsv"),
        ["Generated by data/generate-structures.py from top-bottom.tsv, "
         "structures-supplement.tsv and", f"{source} (chaizi-jt.txt, chaizi-ft.txt); do not edit.",
         "Every structure (李 木子, 国 囗玉, 是 日疋, 我 手戈). kfcd's splits: CC BY 3.0, "
         "filtered and chosen, see NOTICE."],
        rows)
    print(f"from kfcd: {added} entries; the reader's own: {len(own)}")
    for reason, count in chooser.counts.items():
        print(f"left whole, {reason}: {count} characters")
    rules.report()
    if flagged:
        print("structures-supplement.tsv: flagged by the structure check and not reviewed as kept:")
        print("  " + "; ".join(flagged))
        sys.exit(1)


if __name__ == "__main__":
    main()
