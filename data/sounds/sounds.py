"""Recipes of the game's sound effects. Each entry maps the file (relative to
Data/) to a function returning the samples; LOOPS names the sounds the game
loops, which are built to join seamlessly and get no fades."""
import math
import os
import subprocess
import tempfile
import wave

from synth import (RATE, adsr, bandpass, bell, concat, env, gain, highpass, lowpass, mix, noise, note_freq,
                   osc, pluck, silence, soft_clip)

N = note_freq


# ---- building blocks ----------------------------------------------------------

def whoosh(dur, f0, f1, seed=1, q=1.2):
    return env(bandpass(noise(dur, seed), f0, q, f1), attack=dur * 0.35, decay=dur * 0.9, release=dur * 0.2,
               shape=2.0)


def thump(f0=140, f1=55, dur=0.18, click=0.3, seed=2):
    body = env(osc(f0, dur, "sine", f1), 0.002, dur, 0.01)
    tick = env(lowpass(noise(0.03, seed), 2500), 0.001, 0.02, 0.005)
    return mix(body, (0, tick, click))


def pop(f0=500, f1=1400, dur=0.08):
    return env(osc(f0, dur, "sine", f1), 0.001, dur, 0.005)


def tick(freq=2200, dur=0.04, seed=3):
    t = env(bandpass(noise(dur, seed), freq, 4.0), 0.0005, dur * 0.6, 0.004)
    return mix((0, t, 2.0), (0, env(osc(freq * 0.5, dur), 0.0005, dur * 0.3, 0.004), 0.3))


def blip(freq, dur=0.07, wave_="sine", end=None):
    return env(osc(freq, dur, wave_, end), 0.002, dur, 0.01)


def arp(notes, step, dur=0.35, kind="bell", bright=0.8):
    parts = []
    for i, n in enumerate(notes):
        f = N(n) if isinstance(n, str) else n
        s = bell(f, dur, bright) if kind == "bell" else pluck(f, dur, kind)
        parts.append((i * step, s, 1.0))
    return mix(*parts)


def fanfare(notes, step=0.11, last=0.6, wave_="soft"):
    """A bright little brass-like jingle: square notes softened by a low-pass."""
    parts = []
    for i, n in enumerate(notes):
        d = last if i == len(notes) - 1 else step * 1.3
        f = N(n)
        tone = mix((0, osc(f, d, wave_), 0.6), (0, osc(f * 2, d, "tri"), 0.3))
        tone = lowpass(adsr(tone, 0.008, 0.06, 0.6, d * 0.5), 3500)
        parts.append((i * step, tone, 1.0))
        parts.append((i * step, bell(f * 2, d + 0.2, 0.5), 0.25))
    return mix(*parts)


def boom(dur=1.2, seed=5, low=90.0):
    rum = env(lowpass(noise(dur, seed), 400, 80), 0.003, dur, 0.05, shape=4)
    sub = env(osc(low, dur, "sine", 30), 0.002, dur * 0.8, 0.05)
    crack = env(highpass(noise(0.12, seed + 1), 1500), 0.001, 0.1, 0.01)
    return soft_clip(mix((0, rum, 1.4), (0, sub, 0.9), (0, crack, 0.5)), 1.5)


def squelch(dur=0.35, seed=7, base=300):
    n = noise(dur, seed)
    wob = bandpass(n, base * 3, 3.0, base * 0.6)
    body = env(osc(base * 0.6, dur, "sine", base * 0.2, vib=0.25, vib_rate=22), 0.004, dur, 0.02)
    return env(mix((0, wob, 1.6), (0, body, 0.6)), 0.003, dur, 0.02)


def sparkle(dur=0.8, seed=11, lo=2000, hi=5000, count=14):
    import random
    r = random.Random(seed)
    parts = []
    for i in range(count):
        t = r.uniform(0, dur * 0.8)
        parts.append((t, bell(r.uniform(lo, hi), 0.25, 0.3), r.uniform(0.2, 0.5)))
    return mix(*parts, length=int(dur * RATE) + int(0.3 * RATE))


def buzz(freq, dur, end=None, vib=0.0):
    return env(lowpass(osc(freq, dur, "saw", end, vib=vib, vib_rate=30), 2500), 0.005, dur, 0.02, shape=2.5)


def groan(dur=1.1):
    """A cartoon 'ohhh': a gliding buzz through two vowel formants."""
    src = osc(190, dur, "saw", 120, vib=0.02, vib_rate=5)
    f1 = bandpass(src, 550, 4.0, 420)
    f2 = bandpass(src, 900, 5.0, 750)
    return adsr(mix((0, f1, 1.0), (0, f2, 0.6)), 0.08, 0.2, 0.8, 0.35)


def seamless(sig, xfade=0.03):
    """Makes a loop: the tail is cross-faded into the head, so the ends meet."""
    n = len(sig)
    x = int(xfade * RATE)
    body = sig[:n - x]
    out = list(body)
    for i in range(x):
        t = i / x
        out[i] = body[i] * t + sig[n - x + i] * (1 - t)
    return out


# ---- the sounds ---------------------------------------------------------------

S = "sound/"
GS = S + "GameScreen/"


def s_click():
    return mix(tick(2600, 0.035), (0, blip(1300, 0.05, "tri"), 0.5))


def s_click_reverse():
    return mix(tick(1800, 0.04, 4), (0, blip(900, 0.06, "tri", 700), 0.5))


def s_failed_slide():
    return mix(buzz(220, 0.35, 110), (0.0, blip(330, 0.3, "tri", 160), 0.4))


def s_invalid():
    return mix((0, env(lowpass(osc(196, 0.09, "square"), 1200), 0.002, 0.09, 0.01), 1.0),
               (0.1, env(lowpass(osc(147, 0.14, "square"), 1000), 0.002, 0.14, 0.02), 1.0))


def s_swap():
    return mix(whoosh(0.22, 600, 2400, 21), (0.02, blip(600, 0.16, "tri", 900), 0.25))


def s_failed_swap():
    return mix(whoosh(0.2, 2000, 600, 22), (0.12, env(osc(420, 0.25, "tri", 200, vib=0.08, vib_rate=18), 0.005,
                                                      0.25, 0.02), 0.6))


def s_gunk():
    return squelch(0.35, 7, 320)


def s_hard_gunk():
    crack = env(highpass(noise(0.08, 31), 2000), 0.0005, 0.07, 0.005)
    return mix((0, crack, 0.9), (0.03, squelch(0.42, 8, 240), 1.0), (0.0, thump(180, 70, 0.15, 0.2), 0.6))


def s_match(level):
    chords = {1: ["C6", "E6", "G6"], 2: ["D6", "F#6", "A6", "D7"], 3: ["E6", "G#6", "B6", "E7", "G#7"]}
    return mix(arp(chords[level], 0.035, 0.4, bright=0.7), (0, pop(600, 1500, 0.05), 0.3))


def s_locked_click():
    metal = mix((0, env(osc(620, 0.15), 0.001, 0.1), 0.6), (0, env(osc(1510, 0.12), 0.001, 0.06), 0.4),
                (0, env(osc(2330, 0.1), 0.001, 0.04), 0.3))
    return mix(tick(1500, 0.03, 33), (0, metal, 0.9), (0, thump(120, 70, 0.1, 0.1), 0.5))


def s_unlock():
    return mix(tick(2000, 0.03, 34), (0.05, tick(2600, 0.03, 35), 0.8), (0.08, arp(["G6", "D7"], 0.07, 0.4), 0.8))


def s_landing():
    return thump(150, 60, 0.12, 0.15, 36)


def s_hint():
    return arp(["A6", "E7"], 0.13, 0.45, bright=0.5)


def s_level_end_explosion():
    return boom(1.6, 41, 80)


def s_invalid_zadovav():
    return mix((0, blip(900, 0.1, "tri", 700), 1.0), (0.13, blip(700, 0.14, "tri", 500), 1.0))


def s_rodovadi():
    return mix((0, pop(300, 900, 0.06), 0.8), (0.02, buzz(140, 0.4, 60, 0.05), 0.9),
               (0, env(lowpass(noise(0.3, 42), 1200), 0.002, 0.3), 0.5))


def s_razovuru():
    return mix((0, pop(500, 1400, 0.05), 0.7), (0.02, buzz(260, 0.35, 520, 0.12), 0.8),
               (0.05, env(bandpass(noise(0.25, 43), 3000, 2), 0.002, 0.25), 0.5))


def s_vadoviraza():
    return mix((0, env(osc(700, 0.25, "sine", 90), 0.001, 0.25), 0.9), (0, squelch(0.3, 44, 260), 0.7))


def s_zadovav():
    return mix((0, env(osc(800, 0.14, "sine", 1700), 0.002, 0.14), 0.8), (0.1, pop(900, 2200, 0.08), 0.8),
               (0.08, sparkle(0.3, 45, 2500, 5000, 5), 0.5))


def s_zadovav_join():
    return mix((0, blip(660, 0.09, "tri", 700), 1.0), (0.1, blip(880, 0.12, "tri", 990), 1.0))


def s_splat():
    return mix((0, squelch(0.45, 46, 180), 1.0), (0, thump(110, 50, 0.2, 0.3, 47), 0.7))


def s_fireworks():
    whistle = env(osc(900, 0.7, "sine", 2400, vib=0.01, vib_rate=12), 0.05, 0.7, 0.05, shape=0.8)
    crackle = mix(*[(0.75 + i * 0.05, env(highpass(noise(0.04, 50 + i), 1500), 0.001, 0.03), 0.6)
                    for i in range(16)])
    return mix((0, whistle, 0.4), (0.7, boom(0.6, 49, 120), 0.8), (0, crackle, 0.6),
               (0.8, sparkle(0.9, 48, 2500, 6000, 12), 0.5))


def s_level_start():
    return fanfare(["C5", "E5", "G5", "C6"], 0.1, 0.6)


def s_goal_bugs():
    return fanfare(["G5", "B5", "D6", "G6"], 0.09, 0.5)


def s_goal_gunk():
    return fanfare(["F5", "A5", "C6", "F6"], 0.09, 0.5)


def s_end_tinkle():
    return mix(arp(["E7", "C7", "G6", "E6", "C6"], 0.09, 0.5, bright=0.6), (0, sparkle(1.0, 51), 0.4))


def s_no_more_moves():
    notes = [("G4", 0.28), ("F#4", 0.28), ("F4", 0.28), ("E4", 0.7)]
    parts = []
    t = 0.0
    for n, d in notes:
        v = 0.03 if d > 0.5 else 0.0
        tone = lowpass(adsr(osc(N(n), d, "saw", vib=v, vib_rate=5), 0.02, 0.05, 0.8, 0.1), 1400)
        parts.append((t, tone, 1.0))
        t += d
    return mix(*parts)


def s_nmm_pop():
    return mix(pop(400, 1200, 0.07), (0, env(lowpass(noise(0.05, 52), 3000), 0.001, 0.04), 0.4))


def s_time_up():
    ring = mix(*[(i * 0.06, bell(N("A5"), 0.3, 1.2), 0.8) for i in range(12)])
    return env(ring, 0.002, None, 0.2)


def s_time_up_groan():
    return groan(1.1)


def s_time_up_explosion():
    return boom(1.3, 53, 100)


def s_time_low_tick():
    return tick(1600, 0.05, 54)


def s_medical_bag():
    return mix(arp(["C6", "E6", "G6", "C7", "E7"], 0.05, 0.35, bright=0.5),
               (0, env(osc(400, 0.5, "sine", 1200), 0.02, 0.5), 0.3))


def s_medical_hit():
    return mix(blip(1500, 0.08, "sine", 2200), (0, tick(3000, 0.03, 55), 0.3))


def s_grant_bonus():
    coins = mix(*[(i * 0.07, s_coin(), 0.7) for i in range(4)])
    return mix((0, coins, 1.0), (0.3, fanfare(["C6", "E6", "G6"], 0.08, 0.45), 0.7))


def s_ticking():
    """One second of tick-tock, exactly; the game loops it."""
    one = silence(1.0)
    t1 = tick(2000, 0.04, 56)
    t2 = tick(1400, 0.05, 57)
    return mix((0.0, one, 1.0), (0.0, t1, 1.0), (0.5, t2, 1.0), length=RATE)


def s_board_slide():
    return whoosh(0.8, 300, 1800, 58, 0.9)


def s_shape_growing():
    return mix(env(osc(200, 0.9, "tri", 900, vib=0.02, vib_rate=9), 0.05, None, 0.1), (0, whoosh(0.9, 400, 2000, 59), 0.5))


def s_unlock_disease():
    return mix(fanfare(["C5", "G5", "C6", "E6", "G6"], 0.1, 0.7), (0.3, sparkle(0.8, 60), 0.4))


def s_confirm():
    return mix((0, blip(N("E6"), 0.09, "tri"), 1.0), (0.08, blip(N("A6"), 0.16, "tri"), 1.0))


def s_error():
    return mix((0, env(lowpass(osc(N("E4"), 0.12, "square"), 1400), 0.003, 0.12), 1.0),
               (0.13, env(lowpass(osc(N("C4"), 0.22, "square"), 1200), 0.003, 0.22), 1.0))


def s_slide():
    return whoosh(0.3, 800, 2500, 61)


def s_bigslide():
    return whoosh(0.6, 400, 2200, 62, 0.9)


def s_selector():
    return blip(1200, 0.05, "tri")


def s_scan():
    beep = mix(*[(i * 0.16, blip(1800 + 200 * (i % 2), 0.06, "sine"), 0.5) for i in range(6)])
    hum = env(osc(120, 1.0, "saw", 160), 0.05, None, 0.1)
    return mix((0, beep, 1.0), (0, lowpass(hum, 800), 0.4))


def servo(dur, f0, f1, seed):
    whirr = lowpass(osc(f0, dur, "saw", f1, vib=0.03, vib_rate=40), 1500)
    return adsr(mix((0, whirr, 0.6), (0, bandpass(noise(dur, seed), f0 * 4, 2.0, f1 * 4), 0.6)), 0.05, 0.1, 0.8, 0.1)


def s_scanner_in():
    return mix(servo(0.7, 90, 160, 63), (0.65, thump(130, 60, 0.15, 0.3), 0.6))


def s_scanner_out():
    return mix(servo(0.7, 160, 90, 64), (0.65, thump(120, 60, 0.15, 0.3), 0.6))


def s_arm1():
    return servo(0.5, 110, 180, 65)


def s_arm2():
    return mix(servo(0.45, 180, 120, 66), (0.4, tick(1200, 0.04, 67), 0.8))


def s_hotspot_found():
    return arp(["G6", "B6", "D7"], 0.07, 0.4)


def s_hotspot_mo():
    return blip(1400, 0.06, "sine", 1700)


def s_hotspot_clicked():
    return mix(tick(2400, 0.03, 68), (0.02, arp(["C7", "G7"], 0.05, 0.3), 0.8))


def s_hotspot_pop():
    return pop(450, 1500, 0.08)


def s_hotspot_fade():
    return mix(arp(["G7", "D7", "B6"], 0.07, 0.35, bright=0.4), (0, whoosh(0.4, 3000, 1000, 69), 0.3))


def s_disease_cured():
    return mix(fanfare(["C5", "E5", "G5", "C6", "G5", "C6", "E6"], 0.11, 0.9), (0.5, sparkle(1.0, 70), 0.4))


def s_label_thump():
    return thump(120, 50, 0.2, 0.4, 71)


def s_callout_flash():
    return mix(sparkle(0.5, 72, 3000, 6000, 8), (0, whoosh(0.3, 2000, 5000, 73), 0.4))


def s_ailment_fade():
    return whoosh(0.7, 2400, 500, 74)


def s_slide_on():
    return whoosh(0.45, 500, 2500, 75)


def s_slide_off():
    return whoosh(0.45, 2500, 500, 76)


def s_stat_thump():
    return thump(160, 60, 0.18, 0.4, 77)


def s_stat_count():
    """Counting ticks: 0.5 s of five blips; the game loops it while a number counts up."""
    parts = [(i * 0.1, blip(2000, 0.035, "tri"), 1.0) for i in range(5)]
    return mix(*parts, length=int(0.5 * RATE))


def s_best_score():
    return mix(fanfare(["G5", "C6", "E6", "G6", "C7"], 0.09, 0.7), (0.3, sparkle(0.8, 78), 0.4))


def s_page_turn():
    paper = env(bandpass(noise(0.35, 79), 3500, 0.8, 1800), 0.04, 0.35, 0.05, shape=2.0)
    return mix(paper, (0.25, tick(900, 0.05, 80), 0.4))


def s_calendar_landing():
    return mix(thump(180, 80, 0.12, 0.3, 81), (0.02, bell(N("E6"), 0.35, 0.4), 0.5))


def s_bonus_appears():
    return mix(arp(["C6", "G6", "C7"], 0.05, 0.35), (0, sparkle(0.5, 82, 2500, 5000, 6), 0.4))


def s_bonus_appears2():
    return mix(arp(["C6", "E6", "G6", "C7", "E7"], 0.045, 0.4), (0, sparkle(0.7, 83, 2500, 6000, 10), 0.5))


def s_coin():
    a = env(osc(N("B5"), 0.07, "square", duty=0.4), 0.001, None, 0.005)
    b = env(osc(N("E6"), 0.3, "square", duty=0.4), 0.001, 0.3, 0.02, shape=3)
    return lowpass(concat(a, b), 5000)


def s_coin_hit():
    return bell(N("E7"), 0.3, 0.9)


def s_coin_lost():
    return mix(*[(i * 0.08, blip(N(n), 0.09, "square"), 0.5) for i, n in enumerate(["E6", "C6", "A5", "F5"])])


def s_medical_grant():
    return mix(s_medical_bag(), (0.15, s_coin(), 0.6))


def s_fresh_start():
    return mix(whoosh(0.6, 400, 3000, 84), (0.3, arp(["C6", "E6", "G6", "C7"], 0.05, 0.4), 0.8),
               (0.4, sparkle(0.7, 85), 0.4))


def s_bomb():
    return boom(0.9, 86, 110)


def s_fireball():
    roar = env(bandpass(noise(0.7, 87), 700, 0.7, 2000), 0.02, 0.7, 0.05, shape=2.5)
    return mix((0, roar, 1.0), (0, env(lowpass(noise(0.7, 88), 300), 0.01, 0.7), 0.6))


def s_destroy_item():
    crunch = env(bandpass(noise(0.18, 89), 1800, 1.0, 700), 0.001, 0.18)
    return mix((0, crunch, 1.0), (0, pop(300, 900, 0.06), 0.6))


def s_candy_bag():
    crinkle = mix(*[(i * 0.025, env(highpass(noise(0.02, 90 + i), 2500), 0.001, 0.015), 0.5) for i in range(12)])
    pops = mix(*[(0.3 + i * 0.08, pop(500 + 120 * i, 1300 + 200 * i, 0.06), 0.7) for i in range(5)])
    return mix(crinkle, pops)


def s_mega_pill():
    return mix(env(osc(300, 1.0, "tri", 1200, vib=0.03, vib_rate=7), 0.05, None, 0.15),
               (0.2, arp(["C6", "E6", "G6", "B6", "D7"], 0.08, 0.4, bright=0.5), 0.6))


def s_slow_down():
    return adsr(lowpass(osc(880, 0.8, "saw", 110), 2000, 600), 0.01, 0.1, 0.8, 0.2)


def s_speed_up():
    return adsr(lowpass(osc(110, 0.7, "saw", 880), 600, 2500), 0.02, 0.1, 0.8, 0.15)


def s_tool_tip():
    return pop(700, 1300, 0.07)


def s_powerup_click():
    return mix(tick(2200, 0.03, 91), (0, blip(900, 0.1, "tri", 1400), 0.7))


def s_powerup_click_reverse():
    return mix(tick(1800, 0.03, 92), (0, blip(1200, 0.1, "tri", 800), 0.7))


def s_powerup_invalid():
    return env(lowpass(osc(150, 0.25, "square"), 900), 0.004, 0.25)


def s_powerup_wasted():
    return mix(env(osc(800, 0.45, "tri", 200), 0.005, 0.45), (0, env(highpass(noise(0.4, 93), 3000), 0.01, 0.4), 0.3))


def s_powerup_charged():
    return mix(env(osc(500, 0.3, "sine", 1600), 0.01, 0.3), (0.2, arp(["E6", "B6", "E7"], 0.06, 0.45), 0.8))


def s_blowtorch():
    """A steady torch roar, one second; the game loops it."""
    n = noise(1.08, 94)
    roar = mix((0, bandpass(n, 900, 0.6), 1.0), (0, lowpass(n, 250), 1.2))
    return seamless(roar, 0.08)


def s_zapper():
    z = osc(95, 0.6, "square", vib=0.2, vib_rate=55)
    crack = env(highpass(noise(0.6, 95), 2500), 0.001, 0.6, 0.05, shape=2)
    return adsr(mix((0, lowpass(z, 3000), 0.6), (0, crack, 0.6)), 0.003, 0.1, 0.7, 0.15)


def s_syringe():
    hiss = env(bandpass(noise(0.4, 96), 5000, 1.5, 3000), 0.01, 0.4, 0.05, shape=2)
    return mix((0, tick(2500, 0.03, 97), 0.6), (0.03, hiss, 1.0))


def s_oil():
    parts = [(i * 0.1, env(osc(300 + 80 * (i % 3), 0.09, "sine", 700 + 100 * i), 0.003, 0.09), 0.8) for i in range(5)]
    return mix(*parts)


def s_bite():
    chomp = env(bandpass(noise(0.12, 98), 900, 1.0), 0.001, 0.12)
    return mix((0, chomp, 1.0), (0, thump(200, 90, 0.1, 0.2, 99), 0.7))


def s_leech():
    return squelch(0.3, 100, 380)


def s_adsec_open():
    return mix(tick(1800, 0.03, 101), (0.05, pop(350, 900, 0.07), 0.8), (0.05, whoosh(0.2, 2000, 4000, 102), 0.3))


def s_adsec_released():
    return whoosh(0.5, 600, 3000, 103)


def s_adsec_hit():
    return mix(thump(200, 80, 0.15, 0.4, 104), (0, bell(N("A6"), 0.3, 0.5), 0.4))


def s_hammer():
    return mix(whoosh(0.25, 500, 1500, 105), (0.22, thump(170, 60, 0.18, 0.6, 106), 1.0),
               (0.22, env(osc(900, 0.15), 0.001, 0.08), 0.3))


def s_freeze():
    return mix(sparkle(0.8, 107, 3000, 7000, 16), (0, whoosh(0.8, 4000, 7000, 108), 0.5),
               (0, env(osc(1200, 0.8, "sine", 2400), 0.05, 0.8), 0.2))


def s_unfreeze():
    shatter = mix(*[(i * 0.03, env(highpass(noise(0.08, 110 + i), 3000), 0.001, 0.06), 0.6) for i in range(8)])
    return mix(shatter, (0, bell(N("E7"), 0.3, 1.0), 0.4))


def s_door():
    creak = adsr(bandpass(osc(70, 0.6, "saw", 95, vib=0.1, vib_rate=13), 900, 3.0), 0.05, 0.1, 0.8, 0.1)
    return mix((0, creak, 1.2), (0.6, thump(120, 50, 0.2, 0.4, 111), 0.9))


def s_boing():
    return env(osc(180, 0.6, "tri", 360, vib=0.15, vib_rate=14), 0.003, 0.6, 0.05, shape=3)


def s_buy():
    return mix(tick(2000, 0.03, 112), (0.05, bell(N("C7"), 0.5, 1.0), 0.8), (0.05, bell(N("G7"), 0.5, 0.6), 0.4),
               (0.1, s_coin(), 0.5))


def s_shop_click():
    return mix(tick(2300, 0.03, 113), (0, blip(1000, 0.06, "tri"), 0.5))


def s_shop_mo():
    return blip(1100, 0.05, "sine", 1300)


def s_button_mo():
    return blip(1500, 0.045, "sine", 1800)


def s_typing():
    return tick(3000, 0.03, 114)


def s_button_click():
    return mix(tick(2400, 0.03, 115), (0, blip(800, 0.07, "tri", 1000), 0.5))


# ---- the intro and the credits ---------------------------------------------------------

def projector(dur, seed, clatter, hum):
    """A film projector running: the motor's hum, the shutter's flutter at 24 frames a
    second and the claw's click on every frame. `dur` is a whole number of frames' time,
    so that the loop's ends meet."""
    n = noise(dur + 0.05, seed)
    motor = mix((0, osc(50, dur + 0.05, "tri"), 0.35 * hum), (0, osc(100, dur + 0.05, "sine"), 0.25 * hum),
                (0, lowpass(n, 180), 0.9 * hum))
    flutter = bandpass(n, 1400, 0.7)
    frames = int(round(dur * 24))
    flutter = [v * (0.55 + 0.45 * math.sin(2 * math.pi * 24 * i / RATE)) for i, v in enumerate(flutter)]
    parts = [(0, motor, 1.0), (0, flutter, 0.35 * clatter)]
    for k in range(frames):
        parts.append((k / 24.0, tick(2600 + 300 * (k % 3), 0.012, seed + k), 0.5 * clatter))
    loop = seamless(mix(*parts, length=int((dur + 0.05) * RATE)), 0.05)
    # A loop may start anywhere: at its quietest join, so that neither end clicks.
    k = min(range(1, len(loop)), key=lambda i: abs(loop[i]) + abs(loop[i - 1]))
    return loop[k:] + loop[:k]


def s_projector_quiet():
    return projector(2.0, 301, 0.6, 1.0)


def s_projector():
    return projector(2.0, 302, 1.0, 0.8)


HERE = os.path.dirname(os.path.abspath(__file__))
NARRATION = os.path.join(HERE, "intro_narration.txt")


def speak(words):
    """The words said by espeak-ng, at the game's rate, warmed a little by sox."""
    with tempfile.TemporaryDirectory() as tmp:
        raw, out = os.path.join(tmp, "raw.wav"), os.path.join(tmp, "out.wav")
        subprocess.run(["espeak-ng", "-v", "en-gb-x-rp", "-s", "165", "-p", "46", "-a", "160", "-w", raw, words],
                       check=True, capture_output=True)
        subprocess.run(["sox", raw, "-r", str(RATE), "-c", "1", "-b", "16", out, "bass", "+3", "treble", "-2",
                        "reverb", "12", "50", "60"], check=True, capture_output=True)
        with wave.open(out, "rb") as w:
            data = w.readframes(w.getnframes())
    return [int.from_bytes(data[i:i + 2], "little", signed=True) / 32768.0 for i in range(0, len(data), 2)]


def s_intro_speech():
    """The intro's narration: each line of the script at its time, never over the one
    before it."""
    parts, free = [], 0.0
    with open(NARRATION, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            at, words = (part.strip() for part in line.split("|", 1))
            start = max(float(at), free)
            said = speak(words)
            parts.append((start, said, 1.0))
            free = start + len(said) / RATE + 0.12
    return mix(*parts)


SOUNDS = {
    S + "buttonclick.wav": s_button_click,
    GS + "click.wav": s_click,
    GS + "click reverse.wav": s_click_reverse,
    GS + "Failed Slide Mode.wav": s_failed_slide,
    GS + "Invalid Click.ogg": s_invalid,
    GS + "swap.wav": s_swap,
    GS + "failed swap.wav": s_failed_swap,
    GS + "gunk explosion.wav": s_gunk,
    GS + "hard gunk explosion.ogg": s_hard_gunk,
    GS + "match1.wav": lambda: s_match(1),
    GS + "match2.wav": lambda: s_match(2),
    GS + "match3.wav": lambda: s_match(3),
    GS + "locked click.ogg": s_locked_click,
    GS + "unlock.wav": s_unlock,
    GS + "shape landing.wav": s_landing,
    GS + "hint.ogg": s_hint,
    GS + "Level End Explosion.ogg": s_level_end_explosion,
    GS + "Bugs/InvalidZadovav.ogg": s_invalid_zadovav,
    GS + "Bugs/RodovadiExplode.wav": s_rodovadi,
    GS + "Bugs/RazovuruExplode.wav": s_razovuru,
    GS + "Bugs/VadovirazaExplode.ogg": s_vadoviraza,
    GS + "Bugs/ZadovavExplode.wav": s_zadovav,
    GS + "Bugs/ZadovavJoin.wav": s_zadovav_join,
    GS + "Bugs/VadoVirazaSplat.wav": s_splat,
    GS + "Fireworks.ogg": s_fireworks,
    GS + "level start.ogg": s_level_start,
    GS + "goal complete bugs.ogg": s_goal_bugs,
    GS + "goal complete gunk.ogg": s_goal_gunk,
    GS + "level end tinkle.ogg": s_end_tinkle,
    GS + "No More Moves.ogg": s_no_more_moves,
    GS + "No More Moves Pop.ogg": s_nmm_pop,
    GS + "Time Up.ogg": s_time_up,
    GS + "Time Up Groan.wav": s_time_up_groan,
    GS + "Time Up explosion.ogg": s_time_up_explosion,
    GS + "time low tick.wav": s_time_low_tick,
    GS + "medical bag.wav": s_medical_bag,
    GS + "Medical Particle Hit.wav": s_medical_hit,
    GS + "grantbonus.ogg": s_grant_bonus,
    GS + "ticking.ogg": s_ticking,
    GS + "Board Slide.ogg": s_board_slide,
    GS + "Shape Growing.ogg": s_shape_growing,
    S + "dialogs/unlock_disease.ogg": s_unlock_disease,
    S + "dialogs/confirm.ogg": s_confirm,
    S + "dialogs/error.ogg": s_error,
    S + "dialogs/slide.ogg": s_slide,
    S + "dialogs/bigslide.ogg": s_bigslide,
    S + "Office/Selector_Cycle.ogg": s_selector,
    S + "Office/Scan.wav": s_scan,
    S + "Office/Scanner Slide In.ogg": s_scanner_in,
    S + "Office/Scanner Slide Out.ogg": s_scanner_out,
    S + "Office/Arm Phase1.wav": s_arm1,
    S + "Office/Arm Phase2.wav": s_arm2,
    S + "Office/HotSpot_Found.ogg": s_hotspot_found,
    S + "Office/HotSpot Mouse Over.ogg": s_hotspot_mo,
    S + "Office/HotSpot Clicked.ogg": s_hotspot_clicked,
    S + "Office/HotSpotPop.ogg": s_hotspot_pop,
    S + "Office/HotSpotFade.ogg": s_hotspot_fade,
    S + "Office/DiseaseCured.ogg": s_disease_cured,
    S + "Office/LabelThump.ogg": s_label_thump,
    S + "Office/CallOutFlash.ogg": s_callout_flash,
    S + "Office/AilmentFadeOut.ogg": s_ailment_fade,
    S + "Level Complete/Screen Slide On.ogg": s_slide_on,
    S + "Level Complete/Screen Slide Off.ogg": s_slide_off,
    S + "Level Complete/StatThump.ogg": s_stat_thump,
    S + "Level Complete/StatCount.ogg": s_stat_count,
    S + "Level Complete/bestscore.ogg": s_best_score,
    S + "Calendar/page turn.wav": s_page_turn,
    S + "Calendar/Calendar Cursor Landing.ogg": s_calendar_landing,
    GS + "Bonuses/bonus appears.wav": s_bonus_appears,
    GS + "Bonuses/bonus appears2.wav": s_bonus_appears2,
    GS + "Bonuses/coin.ogg": s_coin,
    GS + "Bonuses/Coin Hit.wav": s_coin_hit,
    GS + "Bonuses/coin lost.ogg": s_coin_lost,
    GS + "Bonuses/medical grant.wav": s_medical_grant,
    GS + "Bonuses/Fresh Start.ogg": s_fresh_start,
    GS + "Bonuses/bomb.ogg": s_bomb,
    GS + "Bonuses/fireball.ogg": s_fireball,
    GS + "Bonuses/destroy item.ogg": s_destroy_item,
    GS + "Bonuses/candy bag.ogg": s_candy_bag,
    GS + "Bonuses/mega pill.ogg": s_mega_pill,
    GS + "Bonuses/slow down.ogg": s_slow_down,
    GS + "Bonuses/speed up.ogg": s_speed_up,
    GS + "Powerups/tool tip.ogg": s_tool_tip,
    GS + "Powerups/Powerup Click.ogg": s_powerup_click,
    GS + "Powerups/Powerup Click Reverse.ogg": s_powerup_click_reverse,
    GS + "Powerups/Powerup Click Invalid.wav": s_powerup_invalid,
    GS + "Powerups/Powerup Wasted.wav": s_powerup_wasted,
    GS + "Powerups/Powerup Charged.ogg": s_powerup_charged,
    GS + "Powerups/blowtorch loop.wav": s_blowtorch,
    GS + "Powerups/Bug Zapper.wav": s_zapper,
    GS + "Powerups/Syringe.ogg": s_syringe,
    GS + "Powerups/Varnholt Oil.ogg": s_oil,
    GS + "Powerups/bite.wav": s_bite,
    GS + "Powerups/leech placement.ogg": s_leech,
    GS + "Powerups/Adsec Open.ogg": s_adsec_open,
    GS + "Powerups/Adsec Released.wav": s_adsec_released,
    GS + "Powerups/Adsec Hit.ogg": s_adsec_hit,
    GS + "Powerups/Hammer Swing.wav": s_hammer,
    GS + "Powerups/Freeze.ogg": s_freeze,
    GS + "Powerups/UnFreeze.wav": s_unfreeze,
    S + "Title/Door.ogg": s_door,
    S + "Title/Boing.wav": s_boing,
    S + "Briefcase/Buy.ogg": s_buy,
    S + "Briefcase/ShopItemClick.ogg": s_shop_click,
    S + "Briefcase/ShopMouseOver.ogg": s_shop_mo,
    S + "buttonMO.wav": s_button_mo,
    S + "Typing.wav": s_typing,
    S + "Intro/IntroSpeech.ogg": s_intro_speech,
    S + "Intro/projector_quiet.ogg": s_projector_quiet,
    S + "Credits/projector.ogg": s_projector,
}

# Played looping by the game: built as exact loops, without fades or trimming.
LOOPS = {GS + "ticking.ogg", S + "Level Complete/StatCount.ogg", GS + "Powerups/blowtorch loop.wav",
         S + "Intro/projector_quiet.ogg", S + "Credits/projector.ogg"}

# Quiet by nature (ticks, hovers): kept below the common loudness.
QUIET = {S + "buttonMO.wav": 0.6, S + "Typing.wav": 0.6, S + "Briefcase/ShopMouseOver.ogg": 0.6,
         S + "Office/HotSpot Mouse Over.ogg": 0.6, GS + "ticking.ogg": 0.7, GS + "time low tick.wav": 0.8,
         GS + "Powerups/blowtorch loop.wav": 0.7, S + "Level Complete/StatCount.ogg": 0.7,
         S + "Intro/projector_quiet.ogg": 0.45, S + "Credits/projector.ogg": 0.6}
