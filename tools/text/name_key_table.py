#!/usr/bin/env python3
"""Writes src/app/NameKeyTable.inc: how player names are compared.

Each letter of the Latin, Greek and Cyrillic blocks that has a canonical decomposition or
another letter case is listed with what it compares as: its canonical decomposition (base
letter and combining marks) in lower case. The combining marks' classes give the order in
which marks that stand together are compared. Made from the Unicode data of the Python
that runs it:  python3 tools/text/name_key_table.py > src/app/NameKeyTable.inc
"""
import unicodedata

RANGES = [(0x41, 0x5A), (0xC0, 0x24F), (0x370, 0x3FF), (0x400, 0x52F), (0x1E00, 0x1EFF), (0x1F00, 0x1FFF)]
MARKS = (0x300, 0x36F)


def fold(ch):
    for candidate in (ch.casefold(), ch.lower()):
        if len(candidate) == 1:
            return candidate
    return ch


print("// Made by tools/text/name_key_table.py from the Unicode data " + unicodedata.unidata_version + ": do not edit.")
print("// Each letter that compares as something else, by code point: what it compares as (0 after the last).")
print("constexpr TNameKeyEntry kNameKeys[] = {")
for lo, hi in RANGES:
    for cp in range(lo, hi + 1):
        ch = chr(cp)
        if unicodedata.category(ch) == "Cn":
            continue
        key = unicodedata.normalize("NFD", "".join(fold(c) for c in unicodedata.normalize("NFD", ch)))
        if key == ch:
            continue
        assert len(key) <= 4, (hex(cp), key)
        parts = ", ".join(f"0x{ord(c):04X}" for c in key)
        print(f"    {{0x{cp:04X}, {{{parts}}}}},")
print("};")
print("// The combining marks' classes, by code point (marks of one class keep their order).")
print("constexpr TMarkClass kMarkClasses[] = {")
for cp in range(MARKS[0], MARKS[1] + 1):
    c = unicodedata.combining(chr(cp))
    if c:
        print(f"    {{0x{cp:04X}, {c}}},")
print("};")
