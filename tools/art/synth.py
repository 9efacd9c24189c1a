"""A small synthesizer for the game's sound effects and music (standard library only).

Signals are Python lists of floats at RATE samples per second. Everything is
deterministic: noise comes from seeded generators.
"""
import math
import random
import struct
import wave

RATE = 44100
TAU = 2.0 * math.pi


def n_samples(dur):
    return max(1, int(round(dur * RATE)))


def silence(dur):
    return [0.0] * n_samples(dur)


def osc(freq, dur, wave_="sine", freq_end=None, vib=0.0, vib_rate=6.0, curve="exp", phase=0.0, duty=0.5):
    """An oscillator whose pitch glides from freq to freq_end (exponential glide)."""
    n = n_samples(dur)
    out = [0.0] * n
    f0 = float(freq)
    f1 = float(freq_end if freq_end is not None else freq)
    ph = phase
    for i in range(n):
        t = i / n
        if curve == "exp" and f0 > 0 and f1 > 0:
            f = f0 * (f1 / f0) ** t
        else:
            f = f0 + (f1 - f0) * t
        if vib:
            f *= 1.0 + vib * math.sin(TAU * vib_rate * i / RATE)
        ph += f / RATE
        ph -= math.floor(ph)
        if wave_ == "sine":
            v = math.sin(TAU * ph)
        elif wave_ == "square":
            v = 1.0 if ph < duty else -1.0
        elif wave_ == "tri":
            v = 4.0 * ph - 1.0 if ph < 0.5 else 3.0 - 4.0 * ph
        elif wave_ == "saw":
            v = 2.0 * ph - 1.0
        elif wave_ == "soft":
            # a band-limited square: odd harmonics up to about 8 kHz, so no aliasing
            v = 0.0
            k = 1
            while k * f < 8000.0 and k <= 15:
                v += math.sin(TAU * k * ph) / k
                k += 2
            v *= 1.1
        else:
            raise ValueError(wave_)
        out[i] = v
    return out


def noise(dur, seed=1):
    r = random.Random(seed)
    return [r.uniform(-1.0, 1.0) for _ in range(n_samples(dur))]


def lowpass(sig, cutoff, cutoff_end=None, q=0.0):
    """One-pole low-pass (optionally sweeping); q > 0 adds a resonant second pole."""
    n = len(sig)
    out = [0.0] * n
    y = 0.0
    y2 = 0.0
    c0 = cutoff
    c1 = cutoff_end if cutoff_end is not None else cutoff
    for i in range(n):
        c = c0 * (c1 / c0) ** (i / n) if c0 > 0 and c1 > 0 else c0
        a = 1.0 - math.exp(-TAU * c / RATE)
        y += a * (sig[i] - y)
        if q:
            y2 += a * (y - y2)
            out[i] = y2
        else:
            out[i] = y
    return out


def highpass(sig, cutoff):
    lp = lowpass(sig, cutoff)
    return [s - l for s, l in zip(sig, lp)]


def bandpass(sig, freq, q=5.0, freq_end=None):
    """Biquad band-pass (constant peak gain), optionally sweeping its centre."""
    n = len(sig)
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    f0 = freq
    f1 = freq_end if freq_end is not None else freq
    for i in range(n):
        if i % 32 == 0:
            f = f0 * (f1 / f0) ** (i / n)
            w = TAU * min(f, RATE * 0.45) / RATE
            alpha = math.sin(w) / (2 * q)
            a0 = 1 + alpha
            b0 = alpha / a0
            b2 = -alpha / a0
            a1 = -2 * math.cos(w) / a0
            a2 = (1 - alpha) / a0
        x = sig[i]
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out[i] = y
    return out


def env(sig, attack=0.005, decay=None, release=0.01, hold=None, shape=4.0):
    """Amplitude envelope: linear attack, then an exponential decay (decay = time
    to fall by `shape` e-folds) or a hold, and a short linear release."""
    n = len(sig)
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = [0.0] * n
    for i in range(n):
        g = 1.0
        if i < a:
            g = i / a
        elif decay:
            g = math.exp(-shape * (i - a) / (decay * RATE))
        if i > n - r:
            g *= (n - i) / r
        out[i] = sig[i] * g
    return out


def adsr(sig, a=0.005, d=0.05, s=0.7, r=0.05):
    n = len(sig)
    na, nd, nr = int(a * RATE), int(d * RATE), int(r * RATE)
    out = [0.0] * n
    for i in range(n):
        if i < na:
            g = i / max(1, na)
        elif i < na + nd:
            g = 1.0 - (1.0 - s) * (i - na) / max(1, nd)
        else:
            g = s
        if i >= n - nr:
            g *= (n - i) / max(1, nr)
        out[i] = sig[i] * g
    return out


def gain(sig, g):
    return [s * g for s in sig]


def mix(*parts, length=None):
    """Mix (offset seconds, signal, gain) tuples or bare signals."""
    items = []
    for p in parts:
        if isinstance(p, tuple):
            off, s, g = (p + (1.0,))[:3] if len(p) == 2 else p
            items.append((int(off * RATE), s, g))
        else:
            items.append((0, p, 1.0))
    n = length or max(o + len(s) for o, s, _ in items)
    out = [0.0] * n
    for o, s, g in items:
        end = min(n, o + len(s))
        for i in range(o, end):
            out[i] += s[i - o] * g
    return out


def concat(*sigs):
    out = []
    for s in sigs:
        out.extend(s)
    return out


def bell(freq, dur=0.6, bright=1.0):
    """A struck bell/chime: a few partials, the higher ones dying sooner."""
    parts = []
    for mult, amp, dec in [(1.0, 1.0, 1.0), (2.0, 0.45, 0.6), (3.01, 0.25, 0.4), (4.2, 0.12, 0.25)]:
        parts.append((0, env(osc(freq * mult, dur), 0.002, dur * dec, 0.02), amp * (bright if mult > 1 else 1)))
    return mix(*parts)


def pluck(freq, dur=0.3, wave_="tri", decay=None):
    return env(osc(freq, dur, wave_), 0.002, decay or dur, 0.01)


def note_freq(name):
    """'C4', 'F#5', 'Bb3' to Hz."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    base = names[name[0]]
    i = 1
    if len(name) > 2 or (len(name) == 2 and not name[1].isdigit()):
        if name[1] == "#":
            base += 1
            i = 2
        elif name[1] == "b":
            base -= 1
            i = 2
    octave = int(name[i:])
    return 440.0 * 2 ** ((base + (octave - 4) * 12) / 12.0)


def fade_edges(sig, fade_in=0.003, fade_out=0.01):
    n = len(sig)
    fi = min(n // 2, max(1, int(fade_in * RATE)))
    fo = min(n // 2, max(1, int(fade_out * RATE)))
    out = list(sig)
    for i in range(fi):
        out[i] *= i / fi
    for i in range(fo):
        out[n - 1 - i] *= i / fo
    return out


def trim_tail(sig, floor=0.0006):
    """Drops trailing near-silence so sounds end when they are heard to end."""
    n = len(sig)
    while n > 1 and abs(sig[n - 1]) < floor:
        n -= 1
    return sig[:n + int(0.005 * RATE)] if n < len(sig) else sig


def loudness(sig):
    """RMS over the part of the sound that is actually heard."""
    peak = max((abs(s) for s in sig), default=0.0)
    if peak <= 0:
        return 0.0
    thr = peak * 0.05
    act = [s * s for s in sig if abs(s) > thr]
    return math.sqrt(sum(act) / len(act)) if act else 0.0


def normalise(sig, target_rms=0.2, peak_limit=0.89):
    """Matches loudness across the set, never letting a peak exceed peak_limit."""
    rms = loudness(sig)
    if rms <= 0:
        return sig
    g = target_rms / rms
    peak = max(abs(s) for s in sig)
    if peak * g > peak_limit:
        g = peak_limit / peak
    return [s * g for s in sig]


def soft_clip(sig, drive=1.0):
    return [math.tanh(s * drive) / math.tanh(drive) for s in sig]


def write_wav(path, sig, channels=1):
    """16-bit PCM WAV. `sig` is mono, or interleaved when channels is 2."""
    data = bytearray()
    for s in sig:
        v = int(round(max(-1.0, min(1.0, s)) * 32767))
        data += struct.pack("<h", v)
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(data))
