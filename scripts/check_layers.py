#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer.

Layers, lowest first: platform, app, toolkit, {board, ui}, play, flow, editor. A file
of src/<layer>/ or tests/<layer>/ may include headers of its own layer and of the
layers below it; board and ui sit side by side and do not include each other. Tests
may also include the shared test support (tests/support/). Everything else (the
program's entry, the data tests, fuzzing, benchmarks and tools) may include any layer.
Usage: check_layers.py [repository folder]
"""
import pathlib
import re
import subprocess
import sys

RANK = {"platform": 0, "app": 1, "toolkit": 2, "board": 3, "ui": 3, "play": 4, "flow": 5, "editor": 6}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = (".h", ".hpp", ".cpp", ".cc")


def tracked_files(root):
    try:
        out = subprocess.run(["git", "-C", str(root), "ls-files"], check=True, capture_output=True, text=True)
        names = out.stdout.splitlines()
    except (OSError, subprocess.CalledProcessError):
        names = [str(p.relative_to(root)) for p in root.rglob("*") if p.is_file()]
    return sorted(n for n in names if n.endswith(SOURCES))


def layer_of(path):
    """The layer a file belongs to, or None when it may include any layer."""
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) >= 3 and parts[0] in ("src", "tests") and parts[1] in RANK:
        return parts[1]
    return None


def allowed(own, target):
    return target == own or RANK[target] < RANK[own]


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    faults = []
    for name in tracked_files(root):
        own = layer_of(name)
        if own is None:
            continue
        lines = (root / name).read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(1)
            first = pathlib.PurePosixPath(header).parts[0]
            if first == "support" and name.startswith("tests/"):
                continue
            if first in RANK and not allowed(own, first):
                faults.append(f"{name}:{number}: includes {header}, a header of {first}, which {own} may not see")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layers: {' <- '.join(RANK)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
