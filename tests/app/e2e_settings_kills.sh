#!/bin/bash
# Kill test of the settings save in the real program: the start-up writes the settings
# file several times (the crash recovery's restore, the first read and rewrite, the
# sound output, the forced settings). Each round leaves a change marker so that the
# restore runs too, starts the program and kills it with SIGKILL after a random delay.
# After every kill the settings file must be whole (or, before its first write, the
# old one), and the next start must recover: 23 keys, the player's name kept, no
# temporary file left behind.
# The program runs without a display (its start-up ends once it needs the window,
# after every settings write), so a round takes a fraction of a second.
# Usage: e2e_settings_kills.sh <path of the ferrownib program>; FERROWNIB_KILLS sets the
# number of kills (default 50; 1000 or more by hand).
set -u
program=$(readlink -f "$1")
kills=${FERROWNIB_KILLS:-50}
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    [ -f "$work/out.txt" ] && tail -5 "$work/out.txt"
    exit 1
}

# A private copy beside the built data set: in a build tree the folder "data" of the build
# system sits beside "Data" and would hide the default settings from the restore.
cp "$program" "$work/ferrownib"
mkdir -p "$work/Data"
for entry in "$(dirname "$program")"/Data/*; do ln -s "$entry" "$work/Data/"; done
program=$work/ferrownib

export XDG_DATA_HOME="$work/user"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY
shared="$XDG_DATA_HOME/Varnholt Games Quillmoor/Ferrow Nib"
settings="$shared/ferrownib.ini"
(umask 077 && mkdir -p "$shared")
printf 'FULL SCREEN=0\r\nDRIVER=1\r\nPROFILE NAME=Tess O. Tester\r\n' >"$settings"

# A whole settings file: every line NAME=value ended by CR LF, the name kept, and either
# the 23 keys the program writes or the default file's lines of the restore (also 23).
whole() {
    [ -f "$settings" ] || return 1
    [ "$(tail -c 2 "$settings" | od -An -c | tr -d ' ')" = '\r\n' ] || return 1
    [ "$(grep -c $'=.*\r$' "$settings")" = 23 ] || return 1
    [ "$(wc -l <"$settings")" = 23 ] || return 1
    grep -q $'^PROFILE NAME=Tess O. Tester\r$' "$settings"
}

start() { timeout 20 "$program" >"$work/out.txt" 2>&1; }

start # the first start writes the file whole
whole || fail "the first start did not write a whole settings file: $(cat -A "$settings" | head -5)"

# Delays spread over the whole start-up up to its end, measured once.
t0=$(date +%s%N)
touch "$shared/inichanged.dat"
start
span_us=$((($(date +%s%N) - t0) / 1000))
[ "$span_us" -gt 0 ] || span_us=100000

torn=0
for round in $(seq "$kills"); do
    touch "$shared/inichanged.dat"
    "$program" >"$work/out.txt" 2>&1 &
    pid=$!
    sleep "$(awk -v r="$RANDOM$RANDOM" -v s="$span_us" 'BEGIN { srand(r); printf "%.6f", rand() * s / 1e6 }')"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
    if ! whole; then
        torn=$((torn + 1))
        echo "round $round: torn or missing settings file:"
        cat -A "$settings" 2>/dev/null | head -3
    fi
    # Every fifth round the next start is checked on its own (the others start from a kill).
    if [ $((round % 5)) -eq 0 ]; then
        start
        whole || fail "round $round: the start after the kill did not recover the settings"
        leftovers=$(find "$shared" -name '.*.??????' | wc -l)
        [ "$leftovers" = 0 ] || fail "round $round: $leftovers temporary files survived the start"
    fi
done
[ "$torn" = 0 ] || fail "$torn of $kills kills left a torn or missing settings file"
echo "PASS: $kills kills, 0 torn or missing files"
