#!/usr/bin/env python3
"""Kills a running program the moment one of its saves' temporary files appears.

The game writes a file by way of a temporary ".<name>.XXXXXX" beside it, renamed over
the file once it is whole. This watcher (inotify) waits in the folders given for the
temporary file of one of the names given, waits a random part of the delay bound, and
then kills the program with SIGKILL: the kill lands anywhere from the temporary file's
creation to a little after its rename.

Usage: kill_on_temporary.py <pid> <delay bound in microseconds> <names, comma-separated>
           <folder>...
Prints "ready" once it watches, then "killed <name> <delay µs>" or "ended" (the program
ended before any such file appeared, or within the 120 s the watcher waits).
Exit code 0 after a kill, 1 otherwise.
"""

import ctypes
import os
import random
import re
import select
import signal
import struct
import sys
import time

IN_CREATE = 0x00000100
EVENT = struct.Struct("iIII")


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat", "rb") as stat:
            return stat.read().rsplit(b")", 1)[1].split()[0] != b"Z"
    except OSError:
        return False


def main():
    pid, bound_us = int(sys.argv[1]), int(sys.argv[2])
    names = sys.argv[3].split(",")
    folders = sys.argv[4:]
    temporary = re.compile(r"^\.(" + "|".join(re.escape(n) for n in names) + r")\.[A-Za-z0-9]{6}$")
    libc = ctypes.CDLL(None, use_errno=True)
    fd = libc.inotify_init1(os.O_CLOEXEC)
    if fd < 0:
        sys.exit(f"inotify: {os.strerror(ctypes.get_errno())}")
    for folder in folders:
        os.makedirs(folder, exist_ok=True)
        if libc.inotify_add_watch(fd, folder.encode(), IN_CREATE) < 0:
            sys.exit(f"inotify on {folder}: {os.strerror(ctypes.get_errno())}")
    print("ready", flush=True)
    deadline = time.monotonic() + 120
    while alive(pid) and time.monotonic() < deadline:
        if not select.select([fd], [], [], 0.05)[0]:
            continue
        data = os.read(fd, 65536)
        offset = 0
        while offset < len(data):
            _, _, _, length = EVENT.unpack_from(data, offset)
            name = data[offset + EVENT.size : offset + EVENT.size + length].rstrip(b"\0").decode()
            offset += EVENT.size + length
            found = temporary.match(name)
            if not found:
                continue
            delay = random.randint(0, bound_us)
            if delay:
                time.sleep(delay / 1e6)
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                break
            print(f"killed {found.group(1)} {delay}", flush=True)
            return 0
    print("ended", flush=True)
    return 1


if __name__ == "__main__":
    sys.exit(main())
