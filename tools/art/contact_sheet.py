#!/usr/bin/env python3
"""Contact sheets for reviewing the data set: one PNG per folder of Data/,
every picture at real size with its name under it, on a checkered background.

  contact_sheet.py DATA_DIR OUT_DIR

Pictures are packed on shelves up to MAX_W pixels wide, so wide strips and
small sparks both keep their own size.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

MAX_W = 1600
LABEL_H = 16


def image_size(path):
    r = subprocess.run(["identify", "-format", "%w %h", path + "[0]"], capture_output=True, text=True)
    w, h = r.stdout.split()
    return int(w), int(h)


def folders(data):
    groups = {}
    for root, _, files in os.walk(data):
        pics = sorted(f for f in files if f.lower().endswith((".png", ".jpg")))
        if pics:
            groups[os.path.relpath(root, data)] = [os.path.join(root, f) for f in pics]
    return groups


def run(cmd):
    r = subprocess.run(cmd, capture_output=True)
    if r.returncode != 0:
        sys.stderr.write("%s failed: %s\n" % (cmd[0], r.stderr.decode(errors="replace")))
        sys.exit(1)


def sheet(files, dest, tmp):
    tiles = []
    for i, f in enumerate(files):
        w, h = image_size(f)
        name = os.path.splitext(os.path.basename(f))[0]
        tw = max(w, 7 * len(name)) + 12
        th = h + LABEL_H + 12
        tiles.append((f, name, w, h, tw, th))
    # shelf packing
    rows, row, x = [], [], 0
    for t in tiles:
        if row and x + t[4] > MAX_W:
            rows.append(row)
            row, x = [], 0
        row.append(t)
        x += t[4]
    if row:
        rows.append(row)
    W = max(sum(t[4] for t in r) for r in rows)
    H = sum(max(t[5] for t in r) for r in rows)
    cmd = ["convert", "-size", "%dx%d" % (W, H), "tile:pattern:checkerboard", "-font", "DejaVu-Sans",
           "-pointsize", "11", "-fill", "#101018"]
    y = 0
    for r in rows:
        x = 0
        rh = max(t[5] for t in r)
        for f, name, w, h, tw, th in r:
            cmd += [f, "-geometry", "+%d+%d" % (x + 6, y + 6), "-composite"]
            cmd += ["-draw", "text %d,%d '%s'" % (x + 6, y + 6 + h + 12, name.replace("'", ""))]
            x += tw
        y += rh
    cmd += ["-strip", dest]
    run(cmd)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    data, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    tmp = tempfile.mkdtemp()
    try:
        for rel, files in sorted(folders(data).items()):
            name = rel.replace(os.sep, "_").replace(" ", "_") or "root"
            sheet(files, os.path.join(out, name + ".png"), tmp)
    finally:
        shutil.rmtree(tmp)
    open(os.path.join(out, "stamp"), "w").write("ok\n")


if __name__ == "__main__":
    main()
