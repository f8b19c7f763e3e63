#!/usr/bin/env python3
"""Writes the message tables data/String_EN.txt and data/String_JA.txt from
tools/messages/messages.txt, where both languages of every number stand on
one line:

    NNNNN<TAB>English text<TAB>Japanese text

Lines starting with "#" and empty lines are notes. Texts may use the two
escapes of the table, backslash-t and backslash-n. The script refuses a
number given twice, an empty text, a tab inside a text and two languages
whose %-conversions differ (the formatter takes its arguments in order, so
both texts must ask for the same ones in the same order).

The tables are UTF-16LE with a byte-order mark and CRLF line ends, numbers in
ascending order. Run from the repository root:
    python3 tools/messages/make-message-tables.py
"""

import os
import re
import sys

SOURCE = os.path.join("tools", "messages", "messages.txt")
OUT = "data"
CONVERSION = re.compile(r"%[-+ #0]*(?:\*|\d+)?(?:\.(?:\*|\d+))?(?:hh|h|ll|l|I64|z)?([sSdiuxXocfeg%])")


def conversions(text):
    return [m.group(1) for m in CONVERSION.finditer(text) if m.group(1) != "%"]


def read_source(path):
    entries = {}
    errors = []
    with open(path, encoding="utf-8") as f:
        for line_number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            where = f"{path}:{line_number}"
            if len(fields) != 3 or not re.fullmatch(r"\d{1,5}", fields[0]):
                errors.append(f"{where}: want NUMBER<TAB>English<TAB>Japanese")
                continue
            number, english, japanese = int(fields[0]), fields[1], fields[2]
            if number in entries:
                errors.append(f"{where}: {number} given twice")
            if not english or not japanese:
                errors.append(f"{where}: {number} has an empty text")
            if conversions(english) != conversions(japanese):
                errors.append(f"{where}: {number} asks for {conversions(english)} in English"
                              f" but {conversions(japanese)} in Japanese")
            entries[number] = (english, japanese)
    return entries, errors


def write_table(path, texts):
    lines = ["; Message table. Written by tools/messages/make-message-tables.py: edit tools/messages/messages.txt."]
    lines += [f"{number:05d}\t{text}" for number, text in sorted(texts.items())]
    data = ("\r\n".join(lines) + "\r\n").encode("utf-16-le")
    with open(path, "wb") as f:
        f.write(b"\xff\xfe" + data)


def main():
    entries, errors = read_source(SOURCE)
    if errors:
        print("\n".join(errors), file=sys.stderr)
        return 1
    write_table(os.path.join(OUT, "String_EN.txt"), {n: t[0] for n, t in entries.items()})
    write_table(os.path.join(OUT, "String_JA.txt"), {n: t[1] for n, t in entries.items()})
    print(f"{len(entries)} messages written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
