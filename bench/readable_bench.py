#!/usr/bin/env python3
"""How readable and how varied the splits are on held-out text (Qt's
Chinese translations, bench/qt_translations.py), with the set for every
structure chosen, as the build's tools compose and vary it:
- for each text, the share of its Chinese characters that are split, the
  share of the split characters' occurrences that zelk-split --vary can
  write two ways or more, and how much of a varied split --join reads back;
- the share of the occurrences of the 200 most frequent split characters
  of both texts whose splits a reader judged odd or wrong
  (data/reader-sample.tsv); a character whose split has changed since it
  was judged is named, to be judged again.

    python3 bench/readable_bench.py [BUILD_DIR]
"""
import collections
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, os.path.join(ROOT, "data"))
import chinese_characters  # noqa: E402

SAMPLE = 200
# Each split character is written this many times over, each at another
# place of the text: a character with two ways or more shows two of them.
REPEATS = 32


def run(*command, stdin=None):
    return subprocess.run(command, input=stdin, capture_output=True, text=True,
                          check=True).stdout


def read_export(text):
    entries = {}
    for line in text.split("\n"):
        if "\t" in line and not line.startswith("#"):
            key, split = line.split("\t", 1)
            entries.setdefault(key, split)
    return entries


def ways_share(tools, database, counts, split):
    """The share of split occurrences whose character takes two ways or
    more, and the most frequent characters that keep one."""
    characters = sorted(c for c in counts if c in split)
    lines = "".join(c * REPEATS + "\n" for c in characters)
    written = run(f"{tools}/zelk-split", "--database", database, "--vary", "1",
                  "--separator", " ", stdin=lines).split("\n")
    varied = {c for c, line in zip(characters, written) if len(set(line.split(" "))) > 1}
    total = sum(counts[c] for c in characters)
    share = sum(counts[c] for c in varied) / total
    one_way = sorted((c for c in characters if c not in varied), key=lambda c: -counts[c])
    return share, one_way[:25]


def read_back(tools, database, path):
    varied = run(f"{tools}/zelk-split", "--database", database, "--vary", "12345", "--file", path)
    joined = run(f"{tools}/zelk-split", "--join", "--database", database, stdin=varied)
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write(joined)
    try:
        return run(sys.executable, os.path.join(ROOT, "bench", "round_trip.py"), "varied", path,
                   f.name).split(" (")[0].split(": ", 1)[1]
    finally:
        os.unlink(f.name)


def judged_share(counts, split):
    sample = {}
    with open(os.path.join(ROOT, "data", "reader-sample.tsv"), encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#") and line.strip():
                character, judged, verdict = line.rstrip("\n").split("\t")[:3]
                sample[character] = (judged, verdict)
    top = [c for c, _ in counts.most_common() if c in split][:SAMPLE]
    verdicts = collections.Counter()
    unjudged = []
    for c in top:
        judged, verdict = sample.get(c, (None, None))
        if judged != split[c]:
            unjudged.append(f"{c} {split[c]}")
            continue
        verdicts[verdict] += counts[c]
    total = sum(counts[c] for c in top)
    odd = [c for c in top if sample.get(c, ("", ""))[1] in ("odd", "wrong")]
    print(f"judged: the {len(top)} most frequent split characters, {total} occurrences: "
          + ", ".join(f"{v} {100 * n / total:.2f} %" for v, n in sorted(verdicts.items()))
          + f" (odd or wrong: {' '.join(odd) or 'none'})")
    if unjudged:
        print(f"  not judged as now split ({len(unjudged)}): {', '.join(unjudged)}")


def main():
    build = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    tools = os.path.join(build, "tools")
    chinese = re.compile(chinese_characters.character_class())
    with tempfile.TemporaryDirectory() as work:
        database = os.path.join(work, "structures.dll")
        run(f"{tools}/zelk-dict", "create", "--with", "structures", "--database", database)
        split = read_export(run(f"{tools}/zelk-dict", "export", "--database", database))
        both = collections.Counter()
        for locale in ("zh_CN", "zh_TW"):
            path = os.path.join(work, f"{locale}.txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write(run(sys.executable, os.path.join(ROOT, "bench", "qt_translations.py"),
                            locale))
            with open(path, encoding="utf-8") as f:
                counts = collections.Counter(chinese.findall(f.read()))
            both.update(counts)
            total = sum(counts.values())
            covered = sum(n for c, n in counts.items() if c in split)
            share, one_way = ways_share(tools, database, counts, split)
            print(f"{locale}: {total} Chinese characters, {100 * covered / total:.2f} % split; "
                  f"of the split, {100 * share:.1f} % can be written two ways or more; "
                  f"varied, {read_back(tools, database, path)}")
            print(f"  one way only, most frequent first: "
                  + " ".join(f"{c}{split[c]}" for c in one_way))
        judged_share(both, split)


if __name__ == "__main__":
    main()
