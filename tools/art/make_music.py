#!/usr/bin/env python3
"""Renders the game's music: a small step sequencer with a few synthesized
instruments, composing each tune from the description in data/music/tracks.py.

  make_music.py --list
  make_music.py --out DIR --track NAME     (one tune, e.g. game1)

A tune is a whole number of bars; notes still sounding at the end are folded
back onto the beginning, so the loop point is seamless. The tune is rendered at
22.05 kHz, resampled to 44.1 kHz by sox and encoded by oggenc (fixed serial).
"""
import argparse
import math
import os
import random
import subprocess
import sys

sys.dont_write_bytecode = True  # the build must leave no caches in the source tree
import zlib
from array import array

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(os.path.dirname(os.path.dirname(HERE)), "data", "music")
sys.path.insert(0, HERE)
sys.path.insert(0, SRC)

import tracks  # noqa: E402

RATE = 22050
TAU = 2 * math.pi

SCALES = {"major": [0, 2, 4, 5, 7, 9, 11], "mixo": [0, 2, 4, 5, 7, 9, 10], "minor": [0, 2, 3, 5, 7, 8, 10]}


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


# ---- instruments ------------------------------------------------------------------

def inst_lead(freq, dur, vel):
    n = int((dur + 0.12) * RATE)
    out = [0.0] * n
    ph = 0.0
    a = 1.0 - math.exp(-TAU * 2600 / RATE)
    y = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + 0.006 * math.sin(TAU * 5.5 * t) * min(1.0, t * 4))
        ph = (ph + f / RATE) % 1.0
        v = (1.0 if ph < 0.3 else -1.0) * 0.5 + (4 * ph - 1 if ph < 0.5 else 3 - 4 * ph) * 0.5
        y += a * (v - y)
        g = min(1.0, t / 0.008) * (0.55 + 0.45 * math.exp(-t * 5))
        if t > dur:
            g *= max(0.0, 1 - (t - dur) / 0.12)
        out[i] = y * g * vel
    return out


def inst_bell(freq, dur, vel):
    d = max(dur, 0.5) + 0.3
    n = int(d * RATE)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        out[i] = vel * (math.sin(TAU * freq * t) * math.exp(-t * 4) + 0.35 * math.sin(TAU * freq * 2 * t) *
                        math.exp(-t * 7) + 0.15 * math.sin(TAU * freq * 3.01 * t) * math.exp(-t * 10)) * min(1, t / 0.002)
    return out


def inst_bass(freq, dur, vel):
    n = int((dur + 0.05) * RATE)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / RATE
        ph = (ph + freq / RATE) % 1.0
        tri = 4 * ph - 1 if ph < 0.5 else 3 - 4 * ph
        v = 0.75 * tri + 0.35 * math.sin(TAU * ph)
        g = min(1.0, t / 0.004) * (0.6 + 0.4 * math.exp(-t * 8))
        if t > dur:
            g *= max(0.0, 1 - (t - dur) / 0.05)
        out[i] = v * g * vel
    return out


def inst_pad(freq, dur, vel):
    n = int((dur + 0.2) * RATE)
    out = [0.0] * n
    p1 = p2 = 0.0
    a = 1.0 - math.exp(-TAU * 1500 / RATE)
    y = 0.0
    for i in range(n):
        t = i / RATE
        p1 = (p1 + freq * 1.003 / RATE) % 1.0
        p2 = (p2 + freq * 0.997 / RATE) % 1.0
        v = (2 * p1 - 1) + (2 * p2 - 1)
        y += a * (v - y)
        g = min(1.0, t / 0.08)
        if t > dur:
            g *= max(0.0, 1 - (t - dur) / 0.2)
        out[i] = y * g * vel * 0.5
    return out


def inst_pluck(freq, dur, vel):
    n = int(min(dur + 0.25, 0.8) * RATE)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / RATE
        ph = (ph + freq / RATE) % 1.0
        v = (4 * ph - 1 if ph < 0.5 else 3 - 4 * ph) * 0.7 + math.sin(TAU * 2 * ph) * 0.3
        out[i] = v * math.exp(-t * 9) * min(1, t / 0.002) * vel
    return out


def drum(kind, seed):
    r = random.Random(seed)
    if kind == "kick":
        n = int(0.25 * RATE)
        out = [0.0] * n
        ph = 0.0
        for i in range(n):
            t = i / RATE
            f = 45 + 110 * math.exp(-t * 30)
            ph += f / RATE
            out[i] = math.sin(TAU * ph) * math.exp(-t * 11) * min(1, t / 0.001)
        return out
    if kind == "snare":
        n = int(0.18 * RATE)
        out = [0.0] * n
        y = 0.0
        for i in range(n):
            t = i / RATE
            x = r.uniform(-1, 1)
            y = 0.6 * y + 0.4 * x
            out[i] = ((x - y) * 0.8 * math.exp(-t * 18) + 0.5 * math.sin(TAU * 190 * t) * math.exp(-t * 25))
        return out
    if kind == "hat":
        n = int(0.05 * RATE)
        out = [0.0] * n
        prev = 0.0
        for i in range(n):
            t = i / RATE
            x = r.uniform(-1, 1)
            out[i] = (x - prev) * 0.5 * math.exp(-t * 70)
            prev = x
        return out
    if kind == "shaker":
        n = int(0.07 * RATE)
        out = [0.0] * n
        prev = 0.0
        for i in range(n):
            t = i / RATE
            x = r.uniform(-1, 1)
            out[i] = (x - prev) * 0.3 * math.sin(math.pi * min(1, t / 0.07))
            prev = x
        return out
    raise ValueError(kind)


INSTRUMENTS = {"lead": inst_lead, "bell": inst_bell, "bass": inst_bass, "pad": inst_pad, "pluck": inst_pluck}


# ---- composition ------------------------------------------------------------------

ROMAN = {"I": 0, "ii": 1, "iii": 2, "IV": 3, "V": 4, "vi": 5, "vii": 6, "i": 0, "III": 2, "VI": 5, "VII": 6,
         "iv": 3, "v": 4}


def chord_tones(root_midi, scale, degree):
    """Triad (and seventh) on a scale degree, as MIDI notes above root_midi."""
    out = []
    for k in (0, 2, 4, 6):
        d = degree + k
        out.append(root_midi + scale[d % 7] + 12 * (d // 7))
    return out


def compose(tune):
    """Returns a list of (instrument, start_step, length_steps, midi, velocity) and drum hits."""
    r = random.Random(tune["seed"])
    scale = SCALES[tune["scale"]]
    root = tune["root"]
    steps_per_bar = 16
    sections = tune["form"]
    events = []
    bar = 0
    motifs = {}
    for sec in sections:
        prog = tune["progressions"][sec]
        if sec not in motifs:
            # one rhythm and contour per section, reused with variation: tunes stay hummable
            rhythms = [[0, 4, 6, 8, 12], [0, 3, 6, 8, 10, 12], [0, 2, 4, 8, 10, 12, 14], [0, 6, 8, 12, 14],
                       [0, 4, 8, 10, 12]]
            motifs[sec] = (r.choice(rhythms), r.choice(rhythms), [r.randint(-2, 2) for _ in range(8)])
        rh1, rh2, contour = motifs[sec]
        prev_deg = 7
        for bi, deg_name in enumerate(prog):
            degree = ROMAN[deg_name]
            base = bar * steps_per_bar
            tones = chord_tones(root, scale, degree)
            # bass: root on 1, fifth on the "and" of 2, octave walk
            bpat = tune.get("bass", [(0, 3, 0), (6, 2, 7), (8, 3, 0), (12, 2, 12), (14, 2, 7)])
            for st, ln, off in bpat:
                m = tones[0] - 24 + off
                events.append(("bass", base + st, ln, m, 0.85))
            # chords: pad sustained or plucked offbeats
            if tune.get("chords", "pad") == "pad":
                for m in tones[:3]:
                    events.append(("pad", base, 16, m - 12, 0.22))
            else:
                for st in (2, 6, 10, 14):
                    for m in tones[:3]:
                        events.append(("pluck", base + st, 2, m - 12 + 12, 0.18))
            # melody: scale degrees near the last note, landing on chord tones on strong steps
            rh = rh1 if bi % 2 == 0 else rh2
            if sec.endswith("'") and bi % 4 == 3:
                rh = [0, 2, 4, 6, 8, 10, 12, 14]
            for k, st in enumerate(rh):
                strong = st % 8 == 0
                if strong:
                    cands = [t - root + 0 for t in tones[:3]]
                    target = min(cands, key=lambda c: abs(_deg_of(c, scale) - prev_deg))
                    deg = _deg_of(target, scale)
                else:
                    deg = prev_deg + contour[(k + bi) % len(contour)] // 1
                deg = max(3, min(13, deg))
                prev_deg = deg
                nxt = rh[k + 1] if k + 1 < len(rh) else 16
                ln = max(1, min(nxt - st, 4))
                m = root + 12 + scale[deg % 7] + 12 * (deg // 7) - 12
                events.append((tune.get("lead", "lead"), base + st, ln, m, 0.5 if strong else 0.42))
                if tune.get("double") and strong:
                    events.append(("bell", base + st, ln, m + 12, 0.18))
            # drums
            for st in range(16):
                if st in (0, 8) or (st == 10 and bi % 2 == 1):
                    events.append(("kick", base + st, 1, 0, 0.9))
                if st in (4, 12):
                    events.append(("snare", base + st, 1, 0, 0.45))
                if st % 2 == 0:
                    events.append(("hat", base + st, 1, 0, 0.35 if st % 4 == 0 else 0.22))
                elif tune.get("shaker"):
                    events.append(("shaker", base + st, 1, 0, 0.2))
            if bi == len(prog) - 1:
                events.append(("bell", base + 12, 4, tones[0] + 12, 0.2))
            bar += 1
    return events, bar * steps_per_bar


def _deg_of(semi, scale):
    octv, s = divmod(semi, 12)
    best = min(range(7), key=lambda i: abs(scale[i] - s))
    return best + 7 * octv + 7


def render(tune):
    events, total_steps = compose(tune)
    step = 60.0 / tune["tempo"] / 4
    length = int(round(total_steps * step * RATE))
    buf = array("f", [0.0]) * (length + RATE * 2)
    cache = {}
    for inst, st, ln, m, vel in events:
        key = (inst, ln, m)
        if key not in cache:
            if inst in INSTRUMENTS:
                cache[key] = INSTRUMENTS[inst](midi_hz(m), ln * step, 1.0)
            else:
                cache[key] = drum(inst, zlib.crc32(inst.encode()))
        s = cache[key]
        g = vel * tune.get("mix", {}).get(inst, 1.0)
        o = int(round(st * step * RATE))
        seg = buf[o:o + len(s)]
        buf[o:o + len(seg)] = array("f", [a + b * g for a, b in zip(seg, s)])
    # fold the ringing tail back onto the start: a seamless loop
    out = buf[:length]
    tail = buf[length:]
    if tune.get("loop", True):
        out[:len(tail)] = array("f", [a + b for a, b in zip(out[:len(tail)], tail)])
    else:
        out = buf[:length + RATE]
    peak = max(max(out), -min(out)) or 1.0
    # gentle saturation keeps the mix full without clipping
    g = 1.6 / peak
    sig = [math.tanh(v * g) * 0.62 for v in out]
    if not tune.get("loop", True):
        # a tune played once starts and ends in silence: no click at either end
        n_in, n_out = int(0.005 * RATE), int(0.4 * RATE)
        for i in range(min(n_in, len(sig))):
            sig[i] *= i / n_in
        for i in range(min(n_out, len(sig))):
            sig[-1 - i] *= i / n_out
    return sig


def write_wav(path, sig):
    import wave
    data = array("h", [int(max(-1.0, min(1.0, v)) * 32767) for v in sig])
    if sys.byteorder != "little":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--out")
    ap.add_argument("--track")
    a = ap.parse_args()
    if a.list:
        for name in tracks.TRACKS:
            print("music/%s.ogg" % name)
        return
    tune = tracks.TRACKS[a.track]
    dest = os.path.join(a.out, "music", a.track + ".ogg")
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    tmp = dest + ".tmp.wav"
    tmp2 = dest + ".tmp44.wav"
    write_wav(tmp, render(tune))
    subprocess.run(["sox", "-D", tmp, "-r", "44100", tmp2], check=True)
    serial = zlib.crc32(a.track.encode()) & 0x7FFFFFFF
    subprocess.run(["oggenc", "-Q", "-q", "4", "-s", str(serial), "-o", dest + ".tmp", tmp2], check=True)
    os.remove(tmp)
    os.remove(tmp2)
    os.replace(dest + ".tmp", dest)


if __name__ == "__main__":
    main()
