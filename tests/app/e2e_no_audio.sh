#!/bin/bash
# The game with no usable audio device: it must start, show its window, stay silent,
# leave on Esc and end cleanly (exit code 0, clean-exit marker written).
# Usage: e2e_no_audio.sh <path of the ferrownib program>
set -u
program=$1
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
pid=

# A private copy beside a minimal data folder, and a private user folder.
cp "$program" "$work/ferrownib"
mkdir -p "$work/Data/sound"
sox -q -n -r 22050 -c 1 -b 16 "$work/Data/sound/buttonclick.wav" synth 0.12 sine 660 vol 0.3
export XDG_DATA_HOME="$work/user"
export SDL_AUDIODRIVER=no-such-driver

"$work/ferrownib" >"$work/out.txt" 2>&1 &
pid=$!

if ! timeout 30 xdotool search --sync --name 'Ferrow Nib' windowfocus --sync %1 sleep 1 key Escape; then
    echo "the window did not appear or did not take the key"
    cat "$work/out.txt"
    exit 1
fi

for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the program did not end after Esc"
    cat "$work/out.txt"
    exit 1
fi
wait "$pid"
rc=$?
pid=
cat "$work/out.txt"
if [ "$rc" -ne 0 ]; then
    echo "exit code $rc, expected 0"
    exit 1
fi
if [ ! -f "$work/user/Varnholt Games Quillmoor/Ferrow Nib/GoodExit.dat" ]; then
    echo "no clean-exit marker"
    exit 1
fi
echo "ended cleanly without sound"
