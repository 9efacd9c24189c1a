#!/usr/bin/env python3
"""The figures of one recording of bench/sound_gaps.sh: raw s16le stereo at 44.1 kHz.

Prints the silent gaps of 5 ms or more (every sample of both sides exactly 0), the longest
of them in ms, the samples at full scale (clipped) and the sound server's CPU while it
played, in percent of one core.
"""
import array
import sys

RATE = 44100
GAP_FRAMES = RATE * 5 // 1000


def main():
    raw, ticks, clk_tck, wall = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
    samples = array.array("h")
    with open(raw, "rb") as f:
        samples.frombytes(f.read())
    frames = len(samples) // 2
    # The recorder's first and last moments are its own start and stop, not the game's.
    skip = RATE // 4
    gaps, longest, run = 0, 0, 0
    for i in range(min(skip, frames), max(frames - skip, 0)):
        if samples[2 * i] == 0 and samples[2 * i + 1] == 0:
            run += 1
            continue
        if run >= GAP_FRAMES:
            gaps += 1
            longest = max(longest, run)
        run = 0
    if run >= GAP_FRAMES:
        gaps += 1
        longest = max(longest, run)
    full = sum(1 for s in samples if s >= 32767 or s <= -32767)
    cpu = 100.0 * ticks / clk_tck / wall if wall > 0 else 0.0
    print(f"{frames / RATE:.1f} s recorded, {gaps} gaps of 5 ms or more (longest {1000 * longest / RATE:.0f} ms), "
          f"{full} samples at full scale, sound server CPU {cpu:.1f} %")


main()
