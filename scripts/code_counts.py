#!/usr/bin/env python3
"""Counts a few habits of the C++ sources that make the code harder to carry on.

    python3 scripts/code_counts.py [--list KIND | --by-layer | --check | --write-baseline] [ROOT]

Without an option it prints one line per count; --list KIND prints the places one count
finds, --by-layer a table of every count per layer of src/. --check compares the counts
with scripts/code_counts.baseline and fails (exit 1) when one rose: scripts/test.sh runs it,
so a change that adds a habit fails CI. --write-baseline stores today's counts there, to
lower the baseline once a count fell.

KIND is one of:
  zero-int     int functions whose every return is 0
  flag-int     int fields (declared in a header) only ever set to 0, 1, true, false or !x
  bare-flags   calls with three or more bare 0/1 arguments
  extern       extern globals
  ui-int       int member functions declared in ui/
  ui-void      void member functions declared in ui/ (not gated: it grows as int answers
               nobody reads become void)
  bool-number  places where a bool meets 0 or 1: `b == 1`, `0 != b`, `b = 0;`, `b{1}`, a
               bool function's answer compared with 0/1 (`Clicked("OK") == 1`), and
               `return 0;`/`return 1;` in a bool function. A name counts as a bool when the
               sources declare it `bool` and never with another type.
  tri-int      int functions (with a body) whose every return is -1, 0, 1, true or false,
               not all 0 (those are zero-int)
  long-params  functions declared with 8 or more parameters (default arguments included);
               a header's declaration and the .cpp's definition count once

The counts are heuristics over the text (no compiler is asked), so compare two trees with
the same script, not with other tools' figures; clang-tidy (scripts/tidy.sh) checks the
same dialect with the compiler's eyes.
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


def int_functions_returning(files, wanted):
    """int functions (with a body) whose returns, as written, satisfy wanted(list of them)."""
    found = []
    for path, text in files:
        for m in FUNC_INT.finditer(text):
            name = m.group(1)
            if name.split("::")[-1] in KEYWORDS or name == "main":
                continue
            body_start = m.end() - 1
            body_end = matching(text, body_start, "{", "}")
            returns = [r.strip() for r in RETURN.findall(text[body_start:body_end])]
            if returns and wanted(returns):
                line = text.count("\n", 0, m.start(1)) + 1
                found.append(f"{path}:{line}: {name}")
    return found


def zero_int_functions(files):
    return int_functions_returning(files, lambda returns: all(r == "0" for r in returns))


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


# --- bool written as a number -------------------------------------------------------------
# A name counts as a bool when the sources declare it `bool` (a field, a local, a parameter or
# a function) and never with another type; a name declared both ways is left out, so the count
# misses a few places rather than reading an int as a bool.
BOOL_DECL = re.compile(r"\bbool\s*&?\s+([A-Za-z_]\w*)\s*(?=[=;,)({\[])")
OTHER_DECL = re.compile(
    r"\b(?:void|int|unsigned|long|short|char|float|double|auto|size_t|(?:\w+::)+\w+|T\w+|[a-z]\w*_t)"
    r"(?:<[^;<>]*>)?\s*[&*]?\s+([A-Za-z_]\w*)\s*(?=[=;,)({\[])"
)
NOT_NAMES = KEYWORDS | {"operator", "const", "return", "else", "main"}


def bool_names(files):
    bools, others = set(), set()
    for _, text in files:
        bools.update(BOOL_DECL.findall(text))
        others.update(OTHER_DECL.findall(text))
    return (bools - others) - NOT_NAMES


def bool_as_number(files):
    """Places where a bool meets 0 or 1: `b == 1`, `0 != b`, `b = 0;`, `b{1}`, a bool function's
    answer compared with 0/1 (`Clicked("OK") == 1`) and `return 0;`/`return 1;` in a bool
    function."""
    names = bool_names(files)
    if not names:
        return []
    name = r"(?<![\w:])[A-Za-z_]\w*\b"
    tail = r"(?![\w.])"
    patterns = [
        re.compile(rf"({name})\s*[!=]=\s*[01]{tail}"),
        re.compile(rf"(?<![\w.<>+\-*/])[01]\s*[!=]=\s*({name})(?!\s*\()"),
        re.compile(rf"({name})\s*(?<![=!<>+\-*/%&|^])=(?!=)\s*[01]\s*(?=[;,)])"),
        re.compile(rf"({name})\s*\{{\s*[01]\s*\}}"),
    ]
    call = re.compile(rf"({name})\s*\(")
    after_call = re.compile(rf"\s*[!=]=\s*[01]{tail}")
    bool_func = re.compile(
        r"(?:^|[;{}\s])(?:virtual\s+|static\s+|inline\s+|constexpr\s+)*bool\s+([A-Za-z_][\w:]*)\s*\(([^;{}()]*(?:\([^()]*\)[^;{}()]*)*)\)\s*(?:const\s*)?(?:override\s*)?(?:final\s*)?\{"
    )
    found = []
    for path, text in files:
        hits = set()
        for pat in patterns:
            for m in pat.finditer(text):
                if m.group(1) in names:
                    hits.add((m.start(), m.group(1)))
        for m in call.finditer(text):
            if m.group(1) not in names:
                continue
            start = m.end() - 1
            end = matching(text, start, "(", ")")
            if after_call.match(text, end + 1):
                hits.add((m.start(), m.group(1) + "()"))
        for m in bool_func.finditer(text):
            body_start = m.end() - 1
            body_end = matching(text, body_start, "{", "}")
            for r in re.finditer(r"\breturn\s+([01])\s*;", text[body_start:body_end]):
                hits.add((body_start + r.start(), "return " + r.group(1) + " in " + m.group(1)))
        for pos, what in sorted(hits):
            found.append(f"{path}:{text.count(chr(10), 0, pos) + 1}: {what}")
    return found


# --- int answers of three values ------------------------------------------------------------
TRI = {"0", "1", "-1", "true", "false"}


def tri_int_functions(files):
    """int functions (with a body) whose every `return` is -1, 0, 1, true or false; those that
    only ever return 0 are zero-int instead."""
    return int_functions_returning(
        files, lambda returns: all(r in TRI for r in returns) and not all(r == "0" for r in returns)
    )


# --- long positional parameter lists --------------------------------------------------------
LONG_PARAMS = 8


def long_parameter_lists(files):
    """Functions declared (in a header) or defined (a body follows) with LONG_PARAMS or more
    parameters, default arguments included. A function is counted once, by its unqualified name
    and its number of parameters: the declaration in a header and the definition in a .cpp
    count as one (the header's, headers being read first). Functions of a .cpp alone count
    each."""
    found, seen = [], set()
    decl = re.compile(
        r"^[ \t]*(?:(?:virtual|static|inline|constexpr|explicit|friend)\s+)*"
        r"(?:[A-Za-z_][\w:<>,*& ]*?[\w>*&]\s+)?([A-Za-z_~][\w~]*(?:::[A-Za-z_~][\w~]*)*)\s*\(",
        re.M,
    )
    ordered = sorted(files, key=lambda f: not f[0].endswith(".h"))
    for path, text in ordered:
        for m in decl.finditer(text):
            name = m.group(1)
            if name in KEYWORDS or name in NOT_NAMES:
                continue
            start = m.end() - 1
            end = matching(text, start, "(", ")")
            rest = text[end + 1 : end + 80].lstrip()
            # A declaration ends in `;` (after const/override/= 0/= default), a definition in `{`
            # or a constructor's `:` list; anything else is a call.
            if not re.match(r"(?:const\s*|noexcept\s*|override\s*|final\s*|->\s*[\w:<>]+\s*)*(?:;|\{|=\s*(?:0|default|delete)\s*;|:\s*[A-Za-z_])", rest):
                continue
            params = [p for p in split_args(text[start + 1 : end]) if p and p != "void"]
            # A parameter has a type and a name, or at least a type: a call's arguments (numbers,
            # expressions) are no declaration.
            if len(params) < LONG_PARAMS or not all(re.match(r"^(?:const\s+)?[A-Za-z_][\w:<>,\s*&]*[\s*&][A-Za-z_]\w*(?:\s*=.*)?$|^(?:const\s+)?[A-Za-z_][\w:<>]*\s*[*&]*$", p) for p in params):
                continue
            key = (name.split("::")[-1], len(params))
            if path.endswith(".h"):
                seen.add(key)
            elif key in seen:
                continue
            line = text.count("\n", 0, m.start(1)) + 1
            found.append(f"{path}:{line}: {name} ({len(params)} parameters)")
    return found


KINDS = {
    "zero-int": ("int functions that always return 0", zero_int_functions),
    "flag-int": ("int fields used as flags", flag_int_fields),
    "bare-flags": ("calls with three or more bare 0/1 arguments", bare_flag_calls),
    "extern": ("extern globals", extern_globals),
    "ui-int": ("int member functions declared in ui/", lambda files: ui_member_functions(files, "int")),
    "ui-void": ("void member functions declared in ui/", lambda files: ui_member_functions(files, "void")),
    "bool-number": ("places where a bool meets 0 or 1", bool_as_number),
    "tri-int": ("int functions that return only -1, 0 or 1", tri_int_functions),
    "long-params": (f"functions with {LONG_PARAMS} or more parameters", long_parameter_lists),
}
# Counts that only go down as the code gets better; ui-void grows when an int answer nobody
# reads becomes void, so the gate leaves it out.
GATED = [k for k in KINDS if k != "ui-void"]
LAYERS = ("platform", "app", "toolkit", "board", "ui", "play", "flow", "editor")
BASELINE = pathlib.Path(__file__).with_name("code_counts.baseline")


def layer_of(entry):
    parts = entry.split(":", 1)[0].split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "src" else "other"


def read_baseline(path):
    counts = {}
    for line in path.read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            key, value = line.split()
            counts[key] = int(value)
    return counts


def write_baseline(path, counts):
    lines = [
        "# The highest count of each habit that scripts/test.sh accepts (scripts/code_counts.py --check).",
        "# Lower a figure when the code gets better: python3 scripts/code_counts.py --write-baseline",
    ]
    lines += [f"{key} {counts[key]}" for key in GATED]
    path.write_text("\n".join(lines) + "\n")


def check(counts, baseline):
    """Compares the counts with the baseline: 1 when any count rose (each one named), else 0;
    a count that fell is reported with how to lower its baseline."""
    risen = [k for k in GATED if counts[k] > baseline.get(k, 0)]
    fallen = [k for k in GATED if counts[k] < baseline.get(k, 0)]
    for k in risen:
        print(
            f"code_counts: {KINDS[k][0]} ({k}) rose from {baseline.get(k, 0)} to {counts[k]}; "
            f"see them with: python3 scripts/code_counts.py --list {k}",
            file=sys.stderr,
        )
    if fallen:
        print(
            "code_counts: fewer than the baseline: "
            + ", ".join(f"{k} {baseline[k]} -> {counts[k]}" for k in fallen)
            + "; lower the baseline with: python3 scripts/code_counts.py --write-baseline",
            file=sys.stderr,
        )
    return 1 if risen else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", default=".")
    parser.add_argument("--list", choices=list(KINDS), metavar="KIND")
    parser.add_argument("--by-layer", action="store_true", help="one column per layer of src/")
    parser.add_argument("--check", action="store_true", help="fail when a count is above the baseline")
    parser.add_argument("--write-baseline", action="store_true", help="store the counts as the baseline")
    parser.add_argument("--baseline", type=pathlib.Path, default=BASELINE)
    options = parser.parse_args()
    root = pathlib.Path(options.root)
    files = []
    for pattern in SOURCES:
        for p in sorted((root / "src").rglob(pattern)):
            files.append((p.relative_to(root).as_posix(), strip_comments_and_strings(p.read_text(errors="replace"))))
    if options.list:
        print("\n".join(KINDS[options.list][1](files)))
        return 0
    found = {key: fn(files) for key, (_, fn) in KINDS.items()}
    counts = {key: len(entries) for key, entries in found.items()}
    if options.write_baseline:
        write_baseline(options.baseline, counts)
        return 0
    if options.check:
        return check(counts, read_baseline(options.baseline))
    if options.by_layer:
        print(f"{'':12}" + "".join(f"{layer:>9}" for layer in LAYERS) + f"{'total':>9}")
        for key, entries in found.items():
            per = [sum(1 for e in entries if layer_of(e) == layer) for layer in LAYERS]
            print(f"{key:12}" + "".join(f"{n:9d}" for n in per) + f"{len(entries):9d}")
        return 0
    for key, (title, _) in KINDS.items():
        print(f"{counts[key]:5d}  {title}  ({key})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
