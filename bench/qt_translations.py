#!/usr/bin/env python3
"""The Chinese translations that Qt's own translation files hold
(/usr/share/qt6/translations/*_LOCALE.qm, Debian's qt6-translations-l10n),
one a line, to standard output: real text that no data of the program was
made from or tuned on, kept apart as the held-out text of the coverage
figures.
    bench/qt_translations.py zh_CN|zh_TW [FOLDER]
"""
import glob
import os
import re
import struct
import sys

MAGIC = bytes.fromhex("3cb86418caef9c95cd211cbf60a1bddd")
MESSAGES = 0x69  # the section of the messages
END, TRANSLATION, OBSOLETE = 1, 3, 5  # the other tags of a message hold a length and bytes
CHINESE = re.compile("[\u4e00-\u9fff]")


def translations(data):
    """The translations of a .qm file, as they are stored (UTF-16BE)."""
    if not data.startswith(MAGIC):
        return
    at = len(MAGIC)
    while at + 5 <= len(data):
        tag, length = data[at], struct.unpack(">I", data[at + 1:at + 5])[0]
        section = data[at + 5:at + 5 + length]
        at += 5 + length
        if tag == MESSAGES:
            yield from messages(section)


def messages(section):
    at = 0
    while at < len(section):
        tag = section[at]
        at += 1
        if tag == END:
            continue
        if at + 4 > len(section):
            return
        if tag == OBSOLETE:
            at += 4  # four bytes of no use
            continue
        length = struct.unpack(">I", section[at:at + 4])[0]
        at += 4
        if length == 0xFFFFFFFF:
            continue  # a translation that is the source text
        if tag == TRANSLATION:
            yield section[at:at + length].decode("utf-16-be", errors="replace")
        at += length


def main():
    locale = sys.argv[1]
    folder = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/qt6/translations"
    for path in sorted(glob.glob(os.path.join(folder, f"*_{locale}.qm"))):
        with open(path, "rb") as f:
            for text in translations(f.read()):
                for line in text.split("\n"):
                    if CHINESE.search(line):
                        print(line)


if __name__ == "__main__":
    main()
