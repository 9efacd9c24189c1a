#!/usr/bin/env python3
"""Runs clang-tidy (the checks in .clang-tidy) over every source of src/ and fails when a
check finds more than scripts/tidy.baseline allows.

    python3 scripts/tidy.py [--build build/ci] [--jobs N] [--write-baseline] [--log FILE]

It reads the ci tree's compile_commands.json (CMAKE_EXPORT_COMPILE_COMMANDS is on in the
top CMakeLists.txt), so it runs after that tree is configured. A finding in a header is
counted once however many sources include it. With --write-baseline it stores today's
count of each check as the baseline: do that when a count fell, never to let one rise.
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


def run(build, jobs):
    files = sources(build)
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
    counts = {}
    if path.exists():
        for line in path.read_text().splitlines():
            line = line.split("#", 1)[0].strip()
            if line:
                check, value = line.split()
                counts[check] = int(value)
    return counts


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=pathlib.Path, default=ROOT / "build" / "ci")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--write-baseline", action="store_true")
    parser.add_argument("--baseline", type=pathlib.Path, default=BASELINE)
    parser.add_argument("--log", type=pathlib.Path)
    options = parser.parse_args()
    findings, nfiles = run(options.build.resolve(), options.jobs)
    counts = collections.Counter(check for (_, _, _, check) in findings)
    log = options.log or options.build / "tidy.log"
    log.write_text("".join(f"{p}:{l}:{c}: {t} [{k}]\n" for (p, l, c, k), t in sorted(findings.items())))
    if options.write_baseline:
        lines = ["# The most findings of each clang-tidy check that scripts/test.sh accepts (scripts/tidy.py).",
                 "# Lower a figure when the code gets better: python3 scripts/tidy.py --write-baseline"]
        lines += [f"{check} {n}" for check, n in sorted(counts.items())]
        options.baseline.write_text("\n".join(lines) + "\n")
        return 0
    baseline = read_baseline(options.baseline)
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
