#!/usr/bin/env python3
"""Runs clang-tidy (the checks in .clang-tidy) over every source of src/ and fails when a
check finds more than scripts/tidy.baseline allows.

    python3 scripts/tidy.py [--build build/ci] [--jobs N] [--write-baseline] [--log FILE]

It reads the ci tree's compile_commands.json (CMAKE_EXPORT_COMPILE_COMMANDS is on in the
top CMakeLists.txt), so it runs after that tree is configured. A finding in a header is
counted once however many sources include it. With --write-baseline it stores today's
count of each check as the baseline, in all and in each file: do that when a count fell,
never to let one rise.

With --changed (as scripts/test.sh runs it) the first commit of a day (UTC, along the first
parents) is checked whole, and every later commit of that day only in the sources changed
that day (since the newest commit of an earlier day, so that a landing of many commits is
seen whole, whichever of them the last green run checked) and the sources that include a
changed header: there the count of each check in each file may not rise above the
baseline's. A change to the checks, to this script or to the baseline
checks everything.
Every finding, with its place, goes to the log (build/ci/tidy.log by default).
"""
import argparse
import collections
import json
import os
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
BASELINE = ROOT / "scripts" / "tidy.baseline"
FINDING = re.compile(r"^(/[^:\n]+):(\d+):(\d+): (?:warning|error): (.*?) \[([\w.,-]+)\]$", re.M)


def sources(build):
    entries = json.loads((build / "compile_commands.json").read_text())
    src = str(ROOT / "src") + os.sep
    return sorted({e["file"] for e in entries if e["file"].startswith(src)})


def git(*args):
    env = dict(os.environ, TZ="UTC")
    return subprocess.run(["git", *args], cwd=ROOT, env=env, capture_output=True, text=True, check=True).stdout


def checked_since(commits):
    """The commit whose tree the changes are seen against, from (hash, UTC day) along the
    first parents, HEAD first: the newest commit of an earlier day, so that every commit of
    HEAD's day is seen, whichever of them landed together and whichever the last run checked
    green; None when HEAD is the first commit of its day (or no earlier day is in sight),
    which is checked whole."""
    if len(commits) < 2 or commits[1][1] != commits[0][1]:
        return None
    return next((c for c, day in commits if day != commits[0][1]), None)


def includers(headers, texts):
    """The sources (texts: path -> text, paths relative to the root) that include one of
    the headers given, directly or through other headers. Includes are read as written
    relative to the file's folder or to src/."""
    include = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)
    graph = {}
    for path, text in texts.items():
        folder = os.path.dirname(path)
        seen = set()
        for name in include.findall(text):
            for c in (os.path.normpath(os.path.join(folder, name)), os.path.normpath(os.path.join("src", name))):
                if c in texts:
                    seen.add(c)
                    break
        graph[path] = seen
    reached = set(headers)
    grew = True
    while grew:
        grew = False
        for path, seen in graph.items():
            if path not in reached and seen & reached:
                reached.add(path)
                grew = True
    return {p for p in reached if not p.endswith(".h")}


# What checks everything when it changes.
TIDY_FILES = {".clang-tidy", "scripts/tidy.py", "scripts/tidy.baseline"}


def changed_sources():
    """The sources of src/ to check on this commit under --changed (paths relative to the
    root), or None for all of them: the first commit of a day, or no history to go by."""
    try:
        log = git("log", "--first-parent", "--format=%H %cd", "--date=format-local:%Y-%m-%d", "-n", "2000", "HEAD")
        start = checked_since([tuple(line.split()) for line in log.splitlines()])
        if start is None:
            return None
        changed = set(git("diff", "--name-only", start, "HEAD").splitlines())
    except (subprocess.CalledProcessError, OSError, ValueError):
        return None
    if changed & TIDY_FILES:
        return None
    texts = {}
    for path in (ROOT / "src").rglob("*"):
        if path.suffix in (".cpp", ".h") and path.is_file():
            texts[str(path.relative_to(ROOT))] = path.read_text(errors="replace")
    changed = {c for c in changed if c in texts}
    return {c for c in changed if c.endswith(".cpp")} | includers({c for c in changed if c.endswith(".h")}, texts)


def run(build, jobs, only=None):
    files = sources(build)
    if only is not None:
        files = [f for f in files if os.path.relpath(f, ROOT) in only]
        if not files:
            return {}, 0
    # One clang-tidy per source, `jobs` at a time; the ci tree is built with GCC, whose
    # warning options clang does not all know.
    cmd = ["run-clang-tidy", "-quiet", "-p", str(build), "-j", str(jobs),
           "-extra-arg=-Wno-unknown-warning-option", *files]
    done = subprocess.run(cmd, cwd=ROOT, capture_output=True, text=True)
    findings = {}
    output = re.sub(r"\x1b\[[0-9;]*m", "", done.stdout + done.stderr) # its colours, where it uses them
    for m in FINDING.finditer(output):
        path, line, col, text, check = m.groups()
        if not path.startswith(str(ROOT / "src")):
            continue
        for name in check.split(","):
            findings[(os.path.relpath(path, ROOT), int(line), int(col), name)] = text
    return findings, len(files)


def read_baseline(path):
    """The baseline's counts: of each check in all ("check n"), and of each check in each
    file ("check n path")."""
    counts, per_file = {}, {}
    if path.exists():
        for line in path.read_text().splitlines():
            line = line.split("#", 1)[0].strip()
            if line:
                check, value, *where = line.split(maxsplit=2)
                if where:
                    per_file[(check, where[0])] = int(value)
                else:
                    counts[check] = int(value)
    return counts, per_file


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=pathlib.Path, default=ROOT / "build" / "ci")
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("--changed", action="store_true",
                        help="the whole tree on a day's first commit, else what changed since the first parent")
    parser.add_argument("--write-baseline", action="store_true")
    parser.add_argument("--baseline", type=pathlib.Path, default=BASELINE)
    parser.add_argument("--log", type=pathlib.Path)
    options = parser.parse_args()
    only = changed_sources() if options.changed and not options.write_baseline else None
    findings, nfiles = run(options.build.resolve(), options.jobs, only)
    counts = collections.Counter(check for (_, _, _, check) in findings)
    in_files = collections.Counter((check, p) for (p, _, _, check) in findings)
    log = options.log or options.build / "tidy.log"
    log.write_text("".join(f"{p}:{l}:{c}: {t} [{k}]\n" for (p, l, c, k), t in sorted(findings.items())))
    if options.write_baseline:
        lines = ["# The most findings of each clang-tidy check that scripts/test.sh accepts (scripts/tidy.py),",
                 "# in all and in each file. Lower a figure when the code gets better:",
                 "# python3 scripts/tidy.py --write-baseline"]
        lines += [f"{check} {n}" for check, n in sorted(counts.items())]
        lines += [f"{check} {n} {p}" for (check, p), n in sorted(in_files.items())]
        options.baseline.write_text("\n".join(lines) + "\n")
        return 0
    baseline, per_file = read_baseline(options.baseline)
    if only is not None:
        # A part of the tree: each file's count against its own.
        print(f"clang-tidy: {sum(counts.values())} findings in the {nfiles} sources of src/ changed since the"
              f" first parent and those that include a changed header (every one in {log})")
        risen = sorted(k for k in in_files if in_files[k] > per_file.get(k, 0))
        for check, path in risen:
            print(f"clang-tidy: {check} in {path} rose from {per_file.get((check, path), 0)} to"
                  f" {in_files[(check, path)]}:", file=sys.stderr)
            for (p, l, c, k), t in sorted(findings.items()):
                if k == check and p == path:
                    print(f"  {p}:{l}:{c}: {t}", file=sys.stderr)
        return 1 if risen else 0
    risen = sorted(k for k in counts if counts[k] > baseline.get(k, 0))
    fallen = sorted(k for k in baseline if counts.get(k, 0) < baseline[k])
    print(f"clang-tidy: {sum(counts.values())} findings in {nfiles} sources of src/ (every one in {log})")
    for check in risen:
        print(f"clang-tidy: {check} rose from {baseline.get(check, 0)} to {counts[check]}:", file=sys.stderr)
        for (p, l, c, k), t in sorted(findings.items()):
            if k == check:
                print(f"  {p}:{l}:{c}: {t}", file=sys.stderr)
    if fallen:
        print("clang-tidy: fewer than the baseline: "
              + ", ".join(f"{k} {baseline[k]} -> {counts.get(k, 0)}" for k in fallen)
              + "; lower the baseline with: python3 scripts/tidy.py --write-baseline", file=sys.stderr)
    return 1 if risen else 0


if __name__ == "__main__":
    sys.exit(main())
