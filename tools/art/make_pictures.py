#!/usr/bin/env python3
"""Renders every picture of the data set from the drawing code in data/pictures.

  make_pictures.py --list              print the output files, relative to Data/
  make_pictures.py --out DIR [--jobs N] [--only SUBSTR]
                                       render them into DIR (the build's Data/)
  make_pictures.py --icons DIR [--icon-name NAME]
                                       the program's icon for the desktop, as a
                                       hicolor theme under DIR (PNGs and the SVG)

Each catalogue module in data/pictures exposes pictures(): a list of
(relative path, producer) where producer() returns an SVG document. PNGs are
rendered by rsvg-convert (which writes no time or text chunks, so the same
source gives the same bytes); JPEGs go through ImageMagick with metadata stripped.
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # the build must leave no caches in the source tree

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(os.path.dirname(os.path.dirname(HERE)), "data", "pictures")
sys.path.insert(0, HERE)
sys.path.insert(0, SRC)

MODULES = ["board", "bugs", "bonuses", "hud", "effects", "screens", "campaign", "office", "shop", "calendar",
           "intro", "credits", "title"]


def catalogue():
    items = []
    seen = set()
    for name in MODULES:
        if not os.path.exists(os.path.join(SRC, name + ".py")):
            continue
        mod = __import__(name)
        for rel, producer in mod.pictures():
            key = rel.lower()
            if key in seen:
                raise SystemExit("picture listed twice: " + rel)
            seen.add(key)
            items.append((rel, producer))
    return items


def render(outdir, rel, producer):
    dest = os.path.join(outdir, rel)
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    svg = producer().encode("utf-8")
    tmp = dest + ".tmp.png"
    r = subprocess.run(["rsvg-convert", "-f", "png", "-o", tmp], input=svg, capture_output=True)
    if r.returncode != 0:
        raise RuntimeError("%s: rsvg-convert failed: %s" % (rel, r.stderr.decode(errors="replace")))
    if rel.lower().endswith(".jpg"):
        # Flatten on white-free dark backdrop is not wanted: backgrounds are opaque already.
        r = subprocess.run(["convert", tmp, "-background", "#101018", "-flatten", "-strip",
                            "-quality", "90", "-sampling-factor", "2x2", "jpg:" + dest + ".tmp"],
                           capture_output=True)
        os.remove(tmp)
        if r.returncode != 0:
            raise RuntimeError("%s: convert failed: %s" % (rel, r.stderr.decode(errors="replace")))
        os.replace(dest + ".tmp", dest)
    else:
        os.replace(tmp, dest)
    return rel


def render_icons(outdir, name):
    """The icon in every size of board.ICON_SIZES, plus the scalable source."""
    import board
    svg = board.icon()
    for n in board.ICON_SIZES:
        dest = os.path.join(outdir, "hicolor", "%dx%d" % (n, n), "apps", name + ".png")
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        r = subprocess.run(["rsvg-convert", "-f", "png", "-w", str(n), "-h", str(n), "-o", dest + ".tmp"],
                           input=svg.encode("utf-8"), capture_output=True)
        if r.returncode != 0:
            raise SystemExit("icon %d: rsvg-convert failed: %s" % (n, r.stderr.decode(errors="replace")))
        os.replace(dest + ".tmp", dest)
    dest = os.path.join(outdir, "hicolor", "scalable", "apps", name + ".svg")
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    with open(dest, "w", encoding="utf-8") as f:
        f.write(svg)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--out")
    ap.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    ap.add_argument("--only", default="")
    ap.add_argument("--icons")
    ap.add_argument("--icon-name", default="ferrownib")
    a = ap.parse_args()
    if a.icons:
        render_icons(a.icons, a.icon_name)
        return
    items = catalogue()
    if a.list:
        for rel, _ in items:
            print(rel)
        return
    if not a.out:
        ap.error("--out, --list or --icons")
    todo = [(rel, p) for rel, p in items if a.only.lower() in rel.lower()]
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as ex:
        futs = [ex.submit(render, a.out, rel, p) for rel, p in todo]
        for f in futs:
            try:
                f.result()
            except Exception as e:  # report all failures, then fail once
                failed.append(str(e))
    if failed:
        sys.stderr.write("\n".join(failed) + "\n")
        sys.exit(1)
    print("rendered %d pictures" % len(todo))


if __name__ == "__main__":
    main()
