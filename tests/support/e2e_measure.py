#!/usr/bin/env python3
"""Measures what the e2e tests of a build tree take: runs them a given number at a time, as
ctest would, and prints for each its wall time, the CPU time (user and system) of
everything it started (its X servers, the game, the tools) and the cores it kept busy,
CPU time over wall time. The figures go into FN_E2E_MEASURED in cmake/Testing.cmake.
Each test's output goes to <tree>/e2e-measure/<test>.log.

Usage: e2e_measure.py <build tree> <tests at a time> [<test>...]   (all e2e tests unless given)
"""
import json
import os
import subprocess
import sys
import time


def e2e_tests(tree, only):
    # ctest lists the tests with their commands, folders and environments.
    listing = subprocess.run(["ctest", "--test-dir", tree, "-L", "e2e", "--show-only=json-v1"],
                             capture_output=True, check=True).stdout
    for test in json.loads(listing)["tests"]:
        if only and test["name"] not in only:
            continue
        env, folder = dict(os.environ), tree
        for prop in test.get("properties", []):
            if prop["name"] == "ENVIRONMENT":
                env.update(entry.split("=", 1) for entry in prop["value"])
            elif prop["name"] == "WORKING_DIRECTORY":
                folder = prop["value"]
        yield test["name"], test["command"], env, folder


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    tree, at_once, only = sys.argv[1], int(sys.argv[2]), set(sys.argv[3:])
    logs = os.path.join(tree, "e2e-measure")
    os.makedirs(logs, exist_ok=True)
    pending, running, failed = list(e2e_tests(tree, only)), {}, 0
    walls = cpus = 0.0
    while pending or running:
        while pending and len(running) < at_once:
            name, command, env, folder = pending.pop(0)
            with open(os.path.join(logs, name + ".log"), "w") as log:
                child = subprocess.Popen(command, env=env, cwd=folder, stdout=log, stderr=subprocess.STDOUT)
            running[child.pid] = (name, time.monotonic())
        # The usage of a test's runner covers everything below it that was waited for,
        # which the runner makes sure of: it ends only once nothing it started is left.
        pid, status, usage = os.wait4(-1, 0)
        if pid not in running:
            continue
        name, start = running.pop(pid)
        wall, cpu = time.monotonic() - start, usage.ru_utime + usage.ru_stime
        code = os.waitstatus_to_exitcode(status)
        failed += code != 0
        walls, cpus = walls + wall, cpus + cpu
        print(f"{name:40s} wall {wall:7.1f} s  cpu {cpu:7.1f} s  cores {cpu / wall:5.2f}"
              f"{'' if code == 0 else f'  FAILED ({code})'}", flush=True)
    print(f"in all: wall {walls:.1f} s, cpu {cpus:.1f} s; {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
