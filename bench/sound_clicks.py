#!/usr/bin/env python3
"""From a click to its sound, for bench/sound_gaps.sh: clicks a point of the game's window
and records the sound server's sink, both on the monotonic clock.

    sound_clicks.py <display> <x> <y> <clicks> <monitor source> [recording]

(the recording, raw s16le stereo at 44.1 kHz, is kept in the file given, and the clicks' frames
in it in <recording>.clicks).

The clicks go straight to the X server through its test extension (libXtst, as xdotool's),
so no program starts between the moment noted and the click: each press, which the game
answers with its sound, is noted once it is written to the server, and let go a little later. The recording comes from `parec` with a short latency, read as it
arrives; each block's arrival is noted on the same clock, and the recording's first frame is
placed at the earliest moment any block allows (arrival less the frames before it). The sink
takes frames as far ahead of playing them as its configured latency (which the game's stream
sets, as it would a card's), and the recorder gets them then: the first frame plays that much
later, and a frame's moment is that plus its index over the rate. The sound's onset is its first sample
louder than a threshold after the click, before the next click; a click while the last sound
is still heard is left out. Prints the median, the
least and the most of the clicks whose sound was found, and how many were.
"""
import ctypes
import random
import re
import statistics
import subprocess
import sys
import threading
import time

RATE = 44100
LATENCY = "500"  # ms: longer than the game's stream asks for, so the game's stream sets the sink's latency, as with a card
THRESHOLD = 300  # of 32767: well above silence, well below a click's start
HOLD = 0.05  # seconds the button is held, as a hand holds it
GAP = 0.45  # seconds between clicks, give or take a tenth, so no click falls on the same phase of the device's buffers


def main():
    display, x, y, clicks, source = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
    xlib = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    dpy = xlib.XOpenDisplay(display.encode())
    if not dpy:
        sys.exit(f"sound_clicks: cannot open display {display}")

    recorder = subprocess.Popen(
        ["parec", "-d", source, "--format=s16le", "--rate=44100", "--channels=2", "--raw", "--latency-msec=" + LATENCY],
        stdout=subprocess.PIPE)
    blocks = []  # (arrival, bytes so far)
    data = bytearray()

    def read():
        while True:
            chunk = recorder.stdout.read1(65536)
            if not chunk:
                return
            now = time.monotonic()
            data.extend(chunk)
            blocks.append((now, len(data)))

    reader = threading.Thread(target=read)
    reader.start()
    time.sleep(1.0)  # the recorder running steadily
    xtst.XTestFakeMotionEvent(dpy, -1, x, y, 0)
    xlib.XSync(dpy, 0)
    moments = []
    for _ in range(clicks):
        time.sleep(GAP + random.uniform(-0.1, 0.1))
        xtst.XTestFakeButtonEvent(dpy, 1, 1, 0)
        xlib.XFlush(dpy)
        moments.append(time.monotonic())
        time.sleep(HOLD)
        xtst.XTestFakeButtonEvent(dpy, 1, 0, 0)
        xlib.XFlush(dpy)
    time.sleep(GAP)
    # How far ahead of playing it the sink takes its frames (and hands them to the recorder).
    sinks = subprocess.run(["pactl", "list", "sinks"], capture_output=True, text=True).stdout
    ahead = [int(m) for m in re.findall(r"configured (\d+) usec", sinks)]
    ahead = ahead[0] / 1e6 if ahead else 0.0
    recorder.terminate()
    reader.join()
    recorder.wait()

    frames = len(data) // 4
    start = min(arrival - (size // 4) / RATE for arrival, size in blocks) + ahead
    samples = memoryview(bytes(data[:frames * 4])).cast("h")
    latencies = []
    loud = lambda f: abs(samples[2 * f]) > THRESHOLD or abs(samples[2 * f + 1]) > THRESHOLD
    for i, moment in enumerate(moments):
        first = max(0, int((moment - start) * RATE))
        if any(loud(f) for f in range(max(0, first - RATE // 100), min(first, frames))):
            continue  # the last sound not over yet: this click's onset cannot be told

        last = min(frames, int(((moments[i + 1] if i + 1 < len(moments) else moment + GAP) - start) * RATE))
        for f in range(first, last):
            if loud(f):
                latencies.append(1000.0 * (start + f / RATE - moment))
                break
    if len(sys.argv) > 6:  # the recording kept to look at, with the clicks' frames beside it
        with open(sys.argv[6], "wb") as f:
            f.write(data)
        with open(sys.argv[6] + ".clicks", "w") as f:
            f.write("".join(f"{(m - start) * RATE:.0f}\n" for m in moments))
    if not latencies:
        print(f"click to sound: no sound found after {clicks} clicks")
        return
    print(f"click to sound: median {statistics.median(latencies):.0f} ms (least {min(latencies):.0f}, "
          f"most {max(latencies):.0f}) of {len(latencies)} of {clicks} clicks, the sink {1000 * ahead:.0f} ms ahead")


main()
