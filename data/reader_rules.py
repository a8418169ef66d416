"""The rules a reader applies to every shipped set, so that each split reads
at a glance: applied by each generator to what it writes (and to the
hand-written entries it takes in), after the reader's pass in
reader-pass.tsv, which holds a reader's decisions with their reasons.

The rules, in the order they apply:
- modern shape: a part written in a historical or standalone form where the
  character shows another (艸 for 艹, 攴 for 攵, 肉 for 月, 人 for 亻, 刀 for 刂;
  前 丷一肉刀 is 丷一月刂) takes the form the character shows, as the CJKVI
  IDS data draws it;
- rare shape: a part few readers know (not among the RARE_RANK most
  frequent characters, nor a radical, nor the traditional form of such a
  character: 兌 is as plain to a reader of 說 as 兑 to a reader of 说) that
  the sets split into characters everyone knows is written as those (向 丿冋
  is 丿冂口, 密 宓山 is 宀必山), where the split then has at most MAX_PARTS
  parts;
- no added stroke: 小 where the character shows ⺍ (应, 学) and 刀 where it
  shows ⺈ (危, 负) draw a stroke the character lacks, and GBK has neither
  shape: such a split is left out (the character stays whole) unless the
  reader's pass writes another.

A reader's pass line is the character, the verdict and the reason: a split
to write instead (wherever a set splits the character), "whole" to leave
the character whole in every set, or "keep" to keep the split as the sets
write it (no rule applies to it) and, for a rare shape, to keep it a part.
"""

import collections
import os
import unicodedata

FOLDER = os.path.dirname(os.path.abspath(__file__))
PASS_FILE = "reader-pass.tsv"

MAX_PARTS = 4
# A part is rare beyond this rank in running text; the parts it is written
# as instead are within COMMON_RANK, or radicals.
RARE_RANK = 5000
COMMON_RANK = 3500
# The 214 radicals: shapes readers name, whatever their rank.
RADICALS = {unicodedata.normalize("NFKC", chr(c)) for c in range(0x2F00, 0x2FD6)}
# A historical or standalone form and the form a character may show instead.
MODERN_FORMS = {"艸": "艹", "攴": "攵", "肉": "月", "人": "亻", "刀": "刂"}
# The forms that are never a way of writing a part the character shows
# otherwise; 人 and 刀, the standalone forms of 亻 and 刂, are one (请 言青).
HISTORICAL_FORMS = {"艸": "艹", "攴": "攵", "肉": "月"}
# A part and the shapes it would add a stroke to.
ADDED_STROKE = {"小": "⺍𭕄", "刀": "⺈𠂊"}


def read_pass(folder=FOLDER):
    """character -> (verdict, reason) of the reader's pass."""
    entries = {}
    with open(os.path.join(folder, PASS_FILE), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if line.startswith("#") or not line.strip():
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 3 or not fields[2]:
                raise SystemExit(f"{PASS_FILE}:{number}: character, verdict, reason")
            entries[fields[0]] = (fields[1], fields[2])
    return entries


def read_counts(folder=FOLDER):
    """character -> how often the join's model counted it in running text,
    the most frequent first (character-bigrams.txt's order)."""
    counts = {}
    with open(os.path.join(folder, "character-bigrams.txt"), encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#"):
                fields = line.split("\t", 2)
                counts.setdefault(fields[0], int(fields[1]))
    return counts


def read_pair_levels(folder=FOLDER):
    """Two characters -> the level of their count in running text, as
    character-bigrams.txt holds it (a pair occurs about exp((level - 33) /
    4) times)."""
    levels = {}
    with open(os.path.join(folder, "character-bigrams.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            first, _, followers = line.rstrip("\n").split("\t")
            for at in range(0, len(followers) - 1, 2):
                levels[first + followers[at]] = ord(followers[at + 1]) - 33
    return levels


def read_ranks(folder=FOLDER):
    """character -> its rank in running text (1 the most frequent)."""
    return {character: rank for rank, character in enumerate(read_counts(folder), 1)}


def for_generator(generator, structures, folder=FOLDER):
    """The rules as a generator applies them: generator is
    generate-dictionary.py as a module, structures CJKVI's descriptions; the
    splits of rare parts are the sets' as committed (run the generators
    again after a change of the rules, until nothing changes)."""
    dictionary = generator.read_entries(os.path.join(folder, "structures.tsv"))
    dictionary.update(generator.read_default_dictionary(folder))
    ranks = read_ranks(folder)
    # A traditional form ranks as its simplified form does (opencc, t2s).
    for part, simplified in generator.simplified_forms(sorted(ranks)).items():
        if simplified in ranks and ranks[simplified] < ranks.get(part, 10 ** 6):
            ranks[part] = ranks[simplified]
    return ReaderRules(generator.StructureCheck(structures, {}), ranks, dictionary)


class ReaderRules:
    """check: generate-dictionary.py's StructureCheck over CJKVI's data (for
    the shapes a character shows); ranks: character -> rank in running
    text; dictionary: the composed sets, for the splits of rare parts."""

    def __init__(self, check, ranks, dictionary, reader_pass=None):
        self.check = check
        self.ranks = ranks
        self.dictionary = dictionary
        self.reader_pass = read_pass() if reader_pass is None else reader_pass
        self.counts = collections.Counter()
        self.shown = {}

    def shows(self, character):
        """The shapes the character's structure shows, each looked up once."""
        if character not in self.shown:
            self.shown[character] = self.check.components(character)
        return self.shown[character]

    def common(self, part):
        return self.ranks.get(part, 10 ** 6) <= COMMON_RANK or part in RADICALS

    def rare_part_split(self, part):
        """What a rare part is written as, or None where it stays."""
        if part in RADICALS or self.ranks.get(part, 10 ** 6) <= RARE_RANK:
            return None
        verdict = self.reader_pass.get(part, ("",))[0]
        split = verdict if verdict not in ("", "keep", "whole") else self.dictionary.get(part)
        if verdict == "keep" or not split or not all(self.common(p) for p in split):
            return None
        return None if self.adds_stroke(part, split) else split

    def modern_shapes(self, character, split, forms):
        shows = self.shows(character)
        written = "".join(forms[p] if p in forms and forms[p] in shows and p not in shows else p
                          for p in split)
        if written != split:
            self.counts["modern shape"] += 1
        return written

    def adds_stroke(self, character, split):
        shows = self.shows(character)
        return any(p in ADDED_STROKE and p not in shows
                   and any(shape in shows for shape in ADDED_STROKE[p]) for p in split)

    def expand_rare(self, split):
        written = self.rare_written_plainly(split)
        if written != split:
            self.counts["rare shape"] += 1
        return written

    def rare_written_plainly(self, split):
        """The split with each rare part that fits written as its split."""
        parts = []
        for at, part in enumerate(split):
            further = self.rare_part_split(part)
            if further and len(parts) + len(further) + len(split) - at - 1 <= MAX_PARTS:
                parts.extend(further)
            else:
                parts.append(part)
        return "".join(parts)

    def entry(self, character, split):
        """The split to write for the character, or None to leave it whole."""
        verdict = self.reader_pass.get(character, (None,))[0]
        if verdict == "whole":
            self.counts["left whole by the reader"] += 1
            return None
        if verdict == "keep":
            return split
        if verdict is not None:
            if verdict != split:
                self.counts["written by the reader"] += 1
            return verdict
        split = self.expand_rare(self.modern_shapes(character, split, MODERN_FORMS))
        if self.adds_stroke(character, split):
            self.counts["left whole, a part adds a stroke"] += 1
            return None
        return split

    def apply(self, entries):
        """The entries (key -> split) as the rules write them."""
        written = {}
        for character, split in entries.items():
            split = self.entry(character, split)
            if split:
                written[character] = split
        return written

    def alternative(self, character, way):
        """A way of writing the character's split as the rules allow it, or
        None: no way for a character the reader leaves whole, none with a
        historical form, an added stroke or a rare shape the sets write
        plainly (that plain way is another)."""
        if self.reader_pass.get(character, (None,))[0] == "whole":
            return None
        way = self.modern_shapes(character, way, HISTORICAL_FORMS)
        if self.adds_stroke(character, way) or self.rare_written_plainly(way) != way:
            return None
        return way

    def report(self):
        for rule, count in sorted(self.counts.items()):
            print(f"reader's rules, {rule}: {count} entries")
