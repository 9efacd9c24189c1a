#!/bin/bash
# The game with no usable audio device: it must start, show its window, stay silent,
# leave on Esc (and yes) and end cleanly (exit code 0, clean-exit marker written).
# Usage: e2e_no_audio.sh <path of the ferrownib program>
set -u
program=$1
work=$(mktemp -d)
. "$(dirname "$0")/../support/e2e_lib.sh"
trap 'stop_program "$pid"; rm -rf "$work"' EXIT
pid=

# A private copy beside the built data set, and a private user folder.
cp "$program" "$work/ferrownib"
ln -s "$(dirname "$(readlink -f "$program")")/Data" "$work/Data"
export XDG_DATA_HOME="$work/user"
export SDL_AUDIODRIVER=no-such-driver
# A returning player: a first start would ask for a name before Esc can leave.
shared="$XDG_DATA_HOME/Varnholt Games Quillmoor/Ferrow Nib"
(umask 077 && mkdir -p "$shared")
printf 'PROFILE NAME=Tess\r\n' >"$shared/ferrownib.ini"
mkdir -p "$shared/profiles"
cp "$(dirname "$0")/../flow/fixtures/Anna.dat" "$shared/profiles/Tess.dat"

"$work/ferrownib" >"$work/out.txt" 2>&1 &
pid=$!

if ! timeout 120 xdotool search --sync --name 'Ferrow Nib' windowfocus --sync %1 >/dev/null; then
    echo "the window did not appear"
    cat "$work/out.txt"
    exit 1
fi

# Keys pressed while the resources load are forgotten; after it Esc continues from the
# loading screen, and on the title it asks whether to leave: yes ends the program.
if ! leave_by_keys 20; then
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
