#!/usr/bin/env python3
"""Synthesizes the game's sound effects from the recipes in data/sounds.

  make_sounds.py --list               print the output files, relative to Data/
  make_sounds.py --out DIR [--jobs N] [--only SUBSTR]

Every sound is trimmed of trailing silence, faded in and out over a few
milliseconds (no clicks), and brought to a common loudness with its peaks kept
below full scale. Looping sounds are exact loops and keep their ends. WAVs are
16-bit mono at 44.1 kHz; Oggs are encoded by oggenc with a serial number taken
from the file name, so the same recipe always gives the same bytes.
"""
import argparse
import multiprocessing
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # the build must leave no caches in the source tree
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(os.path.dirname(os.path.dirname(HERE)), "data", "sounds")
sys.path.insert(0, HERE)
sys.path.insert(0, SRC)

import synth  # noqa: E402
import sounds  # noqa: E402

TARGET_RMS = 0.2


def build(job):
    outdir, rel = job
    fn = sounds.SOUNDS[rel]
    sig = fn()
    if rel not in sounds.LOOPS:
        sig = synth.trim_tail(sig)
        sig = synth.fade_edges(sig, 0.003, 0.012)
    sig = synth.normalise(sig, TARGET_RMS * sounds.QUIET.get(rel, 1.0))
    dest = os.path.join(outdir, rel)
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    if rel.lower().endswith(".ogg"):
        if rel not in sounds.LOOPS:
            # a little silence around the sound keeps the encoder's ringing off its ends
            sig = [0.0] * int(0.004 * synth.RATE) + sig + [0.0] * int(0.01 * synth.RATE)
        tmp = dest + ".tmp.wav"
        synth.write_wav(tmp, sig)
        serial = zlib.crc32(rel.encode()) & 0x7FFFFFFF
        r = subprocess.run(["oggenc", "-Q", "-q", "5", "-s", str(serial), "-o", dest + ".tmp", tmp],
                           capture_output=True)
        os.remove(tmp)
        if r.returncode != 0:
            raise RuntimeError("%s: oggenc failed: %s" % (rel, r.stderr.decode(errors="replace")))
        os.replace(dest + ".tmp", dest)
    else:
        synth.write_wav(dest + ".tmp", sig)
        os.replace(dest + ".tmp", dest)
    return rel


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--out")
    ap.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    ap.add_argument("--only", default="")
    a = ap.parse_args()
    if a.list:
        for rel in sounds.SOUNDS:
            print(rel)
        return
    if not a.out:
        ap.error("--out or --list")
    todo = [(a.out, rel) for rel in sounds.SOUNDS if a.only.lower() in rel.lower()]
    with multiprocessing.Pool(max(1, a.jobs)) as pool:
        for _ in pool.imap_unordered(build, todo):
            pass
    print("synthesized %d sounds" % len(todo))


if __name__ == "__main__":
    main()
