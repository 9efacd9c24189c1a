#!/usr/bin/env python3
"""Checks that a header's sections name the files that define what stands under them.

    python3 scripts/check_sections.py [--list] [--root ROOT] [HEADER ...]

A section is a comment line `// --- what it holds (File.cpp) ---`; a section without a
file name that says "here" holds what the header defines itself. Every function declared
under a section must be defined in the file it names: a member of the class it is
declared in as `Class::Name(`, a free function as `Name(` at the start of a line. The
headers checked are those named (paths from ROOT), or else every header under src/ with
at least one such section. Fields, types and
declarations before the first section are not checked. Prints each declaration under a
wrong section with where it is defined and fails; --list prints every declaration.
"""

import argparse
import pathlib
import re
import sys

SECTION = re.compile(r"^\s*// --- .*---\s*$")
SECTION_FILE = re.compile(r"\((\w+\.cpp)\)")
CLASS = re.compile(r"^(?:class|struct) (\w+)\b[^;]*$")
# A declaration of a function on one line: its name and whether its body follows.
FUNCTION = re.compile(r"^\s*(?:(?:static|virtual|constexpr|inline|explicit|friend)\s+)*"
                      r"[\w:<>,*&\s]+?[\s*&](~?\w+)\s*\(")


def definitions(src):
    """Maps (class or None, name) to the set of file names that define it."""
    found = {}
    member = re.compile(r"^[^\s/#][^;{}()=]*?\b(\w+)::(~?\w+)\s*\(", re.M)
    free = re.compile(r"^(?!return\b)[A-Za-z_][\w:<>,*&\s]*?[\s*&](\w+)\s*\([^;]*$", re.M)
    for path in sorted(src.rglob("*.cpp")) + sorted(src.rglob("*.h")):
        text = path.read_text(errors="replace")
        for m in member.finditer(text):
            found.setdefault((m.group(1), m.group(2)), set()).add(path.name)
        if path.suffix == ".cpp":
            for m in free.finditer(text):
                found.setdefault((None, m.group(1)), set()).add(path.name)
    return found


def declarations(header):
    """Yields (line number, class or None, name, section file or None, inline)."""
    section = None
    classes = []  # (name, brace depth at which it opened)
    depth = 0
    for number, line in enumerate(header.read_text().splitlines(), 1):
        stripped = line.strip()
        if SECTION.match(line):
            m = SECTION_FILE.search(line)
            section = m.group(1) if m else (header.name if "here" in line else None)
            continue
        if stripped.startswith("//") or not stripped:
            continue
        m = CLASS.match(stripped)
        if m and "{" in stripped:
            classes.append((m.group(1), depth))
        m = FUNCTION.match(line)
        if (m and section and not stripped.startswith(("return", "using", "typedef"))
                and "=" not in line.split("(")[0] and m.group(1) not in ("operator",)):
            owner = classes[-1][0] if classes else None
            if m.group(1) != owner and m.group(1) != "~" + str(owner):
                inline = bool(re.search(r"\)\s*(const\s*)?(override\s*)?\{", line))
                yield number, owner, m.group(1), section, inline
        depth += line.count("{") - line.count("}")
        while classes and depth <= classes[-1][1]:
            classes.pop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("headers", nargs="*", help="headers to check, from the root")
    parser.add_argument("--root", default=".", help="the repository (default: here)")
    parser.add_argument("--list", action="store_true", help="print every declaration checked")
    args = parser.parse_args()
    src = pathlib.Path(args.root) / "src"
    if args.headers:
        headers = [pathlib.Path(args.root) / h for h in args.headers]
    else:
        headers = [h for h in sorted(src.rglob("*.h"))
                   if any(SECTION.match(l) and SECTION_FILE.search(l) for l in h.read_text().splitlines())]
    defined = definitions(src)
    total = wrong = 0
    for header in headers:
        for number, owner, name, section, inline in declarations(header):
            where = {header.name} if inline else defined.get((owner, name), set())
            total += 1
            ok = section in where
            wrong += not ok
            if args.list or not ok:
                rel = header.relative_to(pathlib.Path(args.root))
                print(f"{rel}:{number}: {owner + '::' if owner else ''}{name} under {section}, "
                      f"defined in {', '.join(sorted(where)) or 'no file found'}"
                      f"{'' if ok else '  <- wrong section'}")
    print(f"sections: {total} declarations in {len(headers)} headers, {wrong} under a section "
          f"that names another file")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
