#!/usr/bin/env python3
"""Counts a few habits of the C++ sources that make the code harder to carry on.

    python3 scripts/code_counts.py [--list KIND] [ROOT]

KIND is one of: zero-int, flag-int, bare-flags, extern, ui-int. Without --list
it prints one line per count. The counts are heuristics over the text (no
compiler is asked), so compare two trees with the same script, not with other
tools' figures.
"""

import argparse
import pathlib
import re
import sys

SOURCES = ("*.cpp", "*.h")


def strip_comments_and_strings(text):
    """Blanks comments, string and character literals, keeping line breaks."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def matching(text, i, open_c, close_c):
    depth = 0
    for j in range(i, len(text)):
        if text[j] == open_c:
            depth += 1
        elif text[j] == close_c:
            depth -= 1
            if depth == 0:
                return j
    return len(text) - 1


def split_args(args):
    parts, depth, cur = [], 0, []
    for c in args:
        if c in "([{<":
            depth += 1
        elif c in ")]}>":
            depth -= 1
        if c == "," and depth == 0:
            parts.append("".join(cur).strip())
            cur = []
        else:
            cur.append(c)
    if "".join(cur).strip():
        parts.append("".join(cur).strip())
    return parts


FUNC_INT = re.compile(
    r"(?:^|[;{}\s])(?:virtual\s+|static\s+|inline\s+)*int\s+([A-Za-z_][\w:]*)\s*\(([^;{}()]*(?:\([^()]*\)[^;{}()]*)*)\)\s*(?:const\s*)?(?:override\s*)?(?:final\s*)?\{"
)
RETURN = re.compile(r"\breturn\b([^;]*);")
KEYWORDS = {"if", "while", "for", "switch", "return", "sizeof"}


def zero_int_functions(files):
    found = []
    for path, text in files:
        for m in FUNC_INT.finditer(text):
            name = m.group(1)
            if name.split("::")[-1] in KEYWORDS or name == "main":
                continue
            body_start = m.end() - 1
            body_end = matching(text, body_start, "{", "}")
            body = text[body_start:body_end]
            returns = [r.strip() for r in RETURN.findall(body)]
            if returns and all(r == "0" for r in returns):
                line = text.count("\n", 0, m.start(1)) + 1
                found.append(f"{path}:{line}: {name}")
    return found


FIELD_INT = re.compile(r"^\s*int\s+([A-Za-z_]\w*)\s*(?:=\s*[-\w]+\s*|\{[^}]*\}\s*)?;", re.M)


ASSIGN = re.compile(r"\b([A-Za-z_]\w*)\s*(?:=(?!=)\s*([^;,)]+)|\{\s*([^{};]*)\})")
STEP = re.compile(r"(?:\+\+|--)\s*([A-Za-z_]\w*)\b|\b([A-Za-z_]\w*)\s*(?:\+\+|--|[-+*/|&^]=)")


def flag_int_fields(files):
    """int data members (declared in a header at class scope) only ever set to 0 or 1."""
    declared = {}
    for path, text in files:
        if not path.endswith(".h"):
            continue
        for m in FIELD_INT.finditer(text):
            declared.setdefault(m.group(1), f"{path}:{text.count(chr(10), 0, m.start(1)) + 1}")
    values, stepped = {}, set()
    for _, text in files:
        for m in ASSIGN.finditer(text):
            value = (m.group(2) if m.group(2) is not None else m.group(3) or "").strip()
            if value:
                values.setdefault(m.group(1), []).append(value)
        for m in STEP.finditer(text):
            stepped.add(m.group(1) or m.group(2))
    found = []
    for name, where in sorted(declared.items()):
        seen = values.get(name, [])
        if seen and name not in stepped and all(v in ("0", "1", "true", "false") or v.startswith("!") for v in seen):
            found.append(f"{where}: {name}")
    return found


CALL = re.compile(r"\b([A-Za-z_][\w]*)\s*\(")
COLOUR = re.compile(r"(?i)colou?r|ClearScreen|rgb")


def bare_flag_calls(files):
    found = []
    for path, text in files:
        for m in CALL.finditer(text):
            if m.group(1) in KEYWORDS or COLOUR.search(m.group(1)):
                continue
            start = m.end() - 1
            end = matching(text, start, "(", ")")
            args = split_args(text[start + 1 : end])
            if sum(1 for a in args if a in ("0", "1")) >= 3:
                line = text.count("\n", 0, m.start()) + 1
                found.append(f"{path}:{line}: {m.group(1)}({', '.join(args)})")
    return found


EXTERN = re.compile(r"^\s*extern\s+(?!\"C\")([^;(]*?)\b([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*;", re.M)


def extern_globals(files):
    found = []
    for path, text in files:
        for m in EXTERN.finditer(text):
            found.append(f"{path}:{text.count(chr(10), 0, m.start()) + 1}: {m.group(2)}")
    return found


MEMBER = re.compile(r"^\s*(?:virtual\s+|static\s+)*(int|void|bool)\s+([A-Za-z_]\w*)\s*\(", re.M)


def ui_member_functions(files, kind):
    found = []
    for path, text in files:
        if "/ui/" not in "/" + path or not path.endswith(".h"):
            continue
        for m in MEMBER.finditer(text):
            if m.group(1) == kind:
                found.append(f"{path}:{text.count(chr(10), 0, m.start()) + 1}: {m.group(2)}")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", default=".")
    parser.add_argument("--list", choices=["zero-int", "flag-int", "bare-flags", "extern", "ui-int", "ui-void"])
    options = parser.parse_args()
    src = pathlib.Path(options.root) / "src"
    files = []
    for pattern in SOURCES:
        for p in sorted(src.rglob(pattern)):
            files.append((str(p.relative_to(options.root)), strip_comments_and_strings(p.read_text(errors="replace"))))
    kinds = {
        "zero-int": ("int functions that always return 0", lambda: zero_int_functions(files)),
        "flag-int": ("int fields used as flags", lambda: flag_int_fields(files)),
        "bare-flags": ("calls with three or more bare 0/1 arguments", lambda: bare_flag_calls(files)),
        "extern": ("extern globals", lambda: extern_globals(files)),
        "ui-int": ("int member functions declared in ui/", lambda: ui_member_functions(files, "int")),
        "ui-void": ("void member functions declared in ui/", lambda: ui_member_functions(files, "void")),
    }
    if options.list:
        print("\n".join(kinds[options.list][1]()))
        return 0
    for key, (title, count) in kinds.items():
        print(f"{len(count()):5d}  {title}  ({key})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
