#!/usr/bin/env python3
"""Contact sheets for reviewing the data set: one PNG per folder of Data/,
every picture at real size with its name, on a checkered background.

  contact_sheet.py DATA_DIR OUT_DIR
"""
import argparse
import os
import subprocess
import sys


def folders(data):
    groups = {}
    for root, _, files in os.walk(data):
        pics = sorted(f for f in files if f.lower().endswith((".png", ".jpg")))
        if pics:
            groups[os.path.relpath(root, data)] = [os.path.join(root, f) for f in pics]
    return groups


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("data")
    ap.add_argument("out")
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    for rel, files in sorted(folders(a.data).items()):
        name = rel.replace(os.sep, "_").replace(" ", "_") or "root"
        dest = os.path.join(a.out, name + ".png")
        cmd = ["montage", "-background", "#d8d8e0", "-fill", "#101018", "-pointsize", "11"]
        for f in files:
            cmd += ["-label", os.path.splitext(os.path.basename(f))[0], f]
        # Each tile keeps the picture's own size; the checker shows transparency.
        cmd += ["-geometry", "+6+6", "-tile", "6x", "-texture", "pattern:checkerboard"]
        cmd += ["-strip", dest]
        r = subprocess.run(cmd, capture_output=True)
        if r.returncode != 0:
            sys.stderr.write("montage failed for %s: %s\n" % (rel, r.stderr.decode(errors="replace")))
            sys.exit(1)
    open(os.path.join(a.out, "stamp"), "w").write("ok\n")


if __name__ == "__main__":
    main()
