#!/usr/bin/env python3
"""Fails when a source file sees a header or a class of a higher layer.

Layers, lowest first: platform, app, toolkit, {board, ui}, play, flow, {editor, dev}. A
file of src/<layer>/ or tests/<layer>/ may include headers of its own layer and of the
layers below it; board and ui sit side by side and do not include each other, and so do
editor and dev (the developer's room, built only with the developer seams). Tests
may also include the shared test support (tests/support/), as long as what that header
includes in turn is a layer the test may see. Everything else (the program's entry, the
data tests, fuzzing, benchmarks and tools) may include any layer.

An include counts whether it is written in quotes or in angle brackets, and one written
with "../" counts as the file it reaches. A forward declaration (`class TName;`) of a
class that only a higher layer defines counts as seeing that layer.
Usage: check_layers.py [repository folder]
"""
import pathlib
import posixpath
import re
import subprocess
import sys

RANK = {"platform": 0, "app": 1, "toolkit": 2, "board": 3, "ui": 3, "play": 4, "flow": 5, "editor": 6, "dev": 6}
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
# A class or struct with a body (or a base list): where the class lives.
DEFINITION = re.compile(r"^\s*(?:template\s*<[^>]*>\s*)?(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\s*(?:final\s*)?[:{]")
# A declaration only: `class TName;` or `struct TName;`.
DECLARATION = re.compile(r"^\s*(?:template\s*<[^>]*>\s*)?(?:class|struct)\s+(\w+)\s*;")
SOURCES = (".h", ".hpp", ".cpp", ".cc")
SUPPORT = "tests/support/"


def tracked_files(root):
    """The repository's tracked sources; every source below the folder when it is not the
    top of a repository."""
    def git(*args):
        return subprocess.run(["git", "-C", str(root), *args], check=True, capture_output=True, text=True).stdout

    try:
        top = pathlib.Path(git("rev-parse", "--show-toplevel").strip()).resolve()
        names = git("ls-files").splitlines() if top == root else None
    except (OSError, subprocess.CalledProcessError):
        names = None
    if names is None:
        names = [p.relative_to(root).as_posix() for p in root.rglob("*") if p.is_file()]
    return sorted(n for n in names if n.endswith(SOURCES))


def layer_of(path):
    """The layer a file belongs to, or None when it may include any layer."""
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) >= 3 and parts[0] in ("src", "tests") and parts[1] in RANK:
        return parts[1]
    return None


def allowed(own, target):
    return target == own or RANK[target] < RANK[own]


def read_lines(root, name):
    return (root / name).read_text(encoding="utf-8", errors="replace").splitlines()


def includes(lines):
    """(line number, header as written) of every include."""
    for number, line in enumerate(lines, 1):
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1) or match.group(2)


def resolve(name, header):
    """The repository path a header stands for: "support/..." is the shared test support,
    a "../" path is taken from the including file's folder, and any other is taken from
    src/ (where the layers' headers live) unless it names the including file's own folder."""
    if header.startswith("../") or "/../" in header:
        path = posixpath.normpath(posixpath.join(posixpath.dirname(name), header))
        return None if path.startswith("../") else path
    first = pathlib.PurePosixPath(header).parts[0]
    if first == "support":
        return "tests/" + header
    if first in RANK:
        return "src/" + header
    return None


def support_reach(root, names):
    """For each shared test-support header, the headers of the layers it includes,
    directly or through other support headers: {support header: [(layer, header)]}."""
    direct = {}
    for name in names:
        if not name.startswith(SUPPORT):
            continue
        direct[name] = [resolve(name, header) for _, header in includes(read_lines(root, name))]
    reach = {}

    def visit(name, seen):
        if name in reach:
            return reach[name]
        found = []
        for target in direct.get(name, []):
            if target is None or target in seen:
                continue
            if target.startswith(SUPPORT):
                found += visit(target, seen | {target})
            elif layer_of(target):
                found.append((layer_of(target), target[len("src/"):] if target.startswith("src/") else target))
        reach[name] = found
        return found

    for name in direct:
        visit(name, {name})
    return reach


def class_layers(root, names):
    """The layers each class of src/ is defined in."""
    layers = {}
    for name in names:
        own = layer_of(name)
        if own is None or not name.startswith("src/"):
            continue
        for line in read_lines(root, name):
            match = DEFINITION.match(line)
            if match:
                layers.setdefault(match.group(1), set()).add(own)
    return layers


def faults_of(root):
    names = tracked_files(root)
    reach = support_reach(root, names)
    classes = class_layers(root, names)
    faults = []
    for name in names:
        own = layer_of(name)
        if own is None:
            continue
        lines = read_lines(root, name)
        for number, header in includes(lines):
            target = resolve(name, header)
            if target is None:
                continue
            if target.startswith(SUPPORT):
                if not name.startswith("tests/"):
                    continue
                for layer, through in reach.get(target, []):
                    if not allowed(own, layer):
                        faults.append(f"{name}:{number}: includes {header}, which includes {through}, "
                                      f"a header of {layer}, which {own} may not see")
                continue
            layer = layer_of(target)
            if layer and not allowed(own, layer):
                faults.append(f"{name}:{number}: includes {header}, a header of {layer}, which {own} may not see")
        for number, line in enumerate(lines, 1):
            match = DECLARATION.match(line)
            if not match:
                continue
            homes = classes.get(match.group(1))
            if homes and not any(allowed(own, home) for home in homes):
                home = " or ".join(sorted(homes))
                faults.append(f"{name}:{number}: declares {match.group(1)}, a class of {home}, which {own} may not see")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    faults = faults_of(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} place(s) against the layers: {' <- '.join(RANK)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
