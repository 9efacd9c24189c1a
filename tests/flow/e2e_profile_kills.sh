#!/bin/bash
# Kill test of the player's files in the real program: every round removes the player's
# profile and the best scores, so that the start-up writes both anew (while it loads and
# when it makes the last player current), and kills the program with SIGKILL after a
# random delay spread over that start-up. After every kill each file is either missing
# (not written yet) or whole: the profile 12,244 bytes, the best scores 16 bytes for each
# level; the next start writes what is missing and leaves no temporary file behind.
# Then the saves a player makes: the window closed on the title saves the current player,
# and the program is killed the moment that save's temporary file appears. Every file is
# then the old one or the new one, whole; the next start finds no copy kept aside (the
# file was never damaged) and leaves no temporary file behind.
# Usage: e2e_profile_kills.sh <path of the ferrownib program>; FERROWNIB_KILLS sets the
# number of start-up kills (default 25), FERROWNIB_SAVE_KILLS that of the kills in a
# player's save (default 4); 1000 or more by hand.
set -u
# The shared helpers for their picture tool and title_shown; this script keeps its own
# fail and clean-up.
. "$(dirname "$0")/../support/e2e_lib.sh"
program=$(readlink -f "$1")
kills=${FERROWNIB_KILLS:-25}
save_kills=${FERROWNIB_SAVE_KILLS:-4}
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

# To standard error, so that a failure inside a command substitution is seen too.
fail() {
    {
        echo "FAIL: $*"
        [ -f "$work/out.txt" ] && grep -v '^ALSA' "$work/out.txt" | tail -5
        echo "windows: $(xdotool search --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
        import -window root "${TMPDIR:-/tmp}/profile-kills-failure.png" 2>/dev/null &&
            echo "screen: ${TMPDIR:-/tmp}/profile-kills-failure.png"
    } >&2
    exit 1
}

export XDG_DATA_HOME="$work/user"
export SDL_AUDIODRIVER=dummy
shared="$XDG_DATA_HOME/Varnholt Games Quillmoor/Ferrow Nib"
profile="$shared/profiles/Tess.dat"
best="$shared/BestLevel.dat"
(umask 077 && mkdir -p "$shared")
printf 'FULL SCREEN=0\r\nDRIVER=1\r\nPROFILE NAME=Tess\r\nFADE=0\r\nINTRO=0\r\n' >"$shared/ferrownib.ini"
# Another player's file keeps the profiles folder in use, so that the title brings in the
# last player (writing her file anew) instead of asking a new player's name.
mkdir -p "$shared/profiles"
cp "$(dirname "$0")/fixtures/Anna.dat" "$shared/profiles/Anna.dat"

# Starts the program and waits until it has written both files itself (whatever an earlier
# run left is removed first, or the program would be stopped before it handles signals);
# prints the microseconds.
start_until_written() {
    local t0 i
    rm -f "$profile" "$best"
    t0=$(date +%s%N)
    "$program" >"$work/out.txt" 2>&1 &
    pid=$!
    for i in $(seq 300); do
        [ -f "$profile" ] && [ -f "$best" ] && break
        kill -0 "$pid" 2>/dev/null || fail "the program ended during its start-up"
        nap 0.05
    done
    [ -f "$profile" ] && [ -f "$best" ] || fail "the start-up did not write the player's files in 15 s"
    echo $((($(date +%s%N) - t0) / 1000))
    kill -TERM "$pid"
    wait "$pid"
    pid=
}

span_us=$(start_until_written)
levels=$(($(stat -c %s "$best") / 16))
[ "$levels" -gt 0 ] || fail "the first best-scores file is empty"
[ "$(stat -c %s "$profile")" = 12244 ] || fail "the first profile is $(stat -c %s "$profile") bytes"

whole() { # <file> <size>
    [ ! -e "$1" ] || [ "$(stat -c %s "$1")" = "$2" ]
}

torn=0
for round in $(seq "$kills"); do
    rm -f "$profile" "$best"
    "$program" >"$work/out.txt" 2>&1 &
    pid=$!
    sleep "$(awk -v r="$RANDOM$RANDOM" -v s="$span_us" 'BEGIN { srand(r); printf "%.6f", rand() * 1.2 * s / 1e6 }')"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
    if ! whole "$profile" 12244 || ! whole "$best" $((levels * 16)); then
        torn=$((torn + 1))
        echo "round $round: a torn file: $(stat -c '%n %s' "$profile" "$best" 2>/dev/null)"
    fi
    # Every fifth round the next start is checked on its own.
    if [ $((round % 5)) -eq 0 ]; then
        start_until_written >/dev/null
        leftovers=$(find "$shared" -name '.*.??????')
        [ -z "$leftovers" ] || fail "round $round: temporary files survived the start: $leftovers"
    fi
done
[ "$torn" = 0 ] || fail "$torn of $kills kills left a torn player file"

# The title with the last player current: its top edge is light, the desk below is teal.
title_up() {
    local win
    win=$(xdotool search --pid "$pid" 2>/dev/null | head -1)
    [ -n "$win" ] && window_shot && title_shown
}

continue_to_title() {
    local w
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its title"
    w=$(xdotool search --pid "$pid" 2>/dev/null | head -1)
    [ -z "$w" ] || xdotool mousemove --window "$w" 400 500 click 1 2>/dev/null
}

# Kills in the save of a window closed on the title.
start_until_written >/dev/null
saved=0
missed=0
while [ "$saved" -lt "$save_kills" ]; do
    "$program" >"$work/out.txt" 2>&1 &
    pid=$!
    # The loading screen's continue button leads to the title.
    act_until 150 continue_to_title title_up || fail "no title in $((15 * e2e_patience)) s"
    kill -TERM "$pid"
    # The close-time save's temporary file, looked for without a pause.
    hit=0
    while kill -0 "$pid" 2>/dev/null; do
        for t in "$shared/profiles/".Tess.dat.??????; do
            if [ -e "$t" ]; then
                kill -9 "$pid" 2>/dev/null
                hit=1
                break 2
            fi
        done
    done
    wait "$pid" 2>/dev/null
    pid=
    if [ "$hit" = 1 ]; then saved=$((saved + 1)); else missed=$((missed + 1)); fi
    [ "$missed" -le $((save_kills * 3 + 10)) ] || fail "the close-time save's temporary file was seen in $saved of $((saved + missed)) closes"
    whole "$profile" 12244 && [ -e "$profile" ] || fail "a kill in a player's save left $(stat -c %s "$profile" 2>/dev/null || echo no) bytes"
    whole "$best" $((levels * 16)) || fail "a kill in a player's save tore the best scores"
    leftovers=$(find "$shared" -name '*.damaged*')
    [ -z "$leftovers" ] || fail "a kill in a player's save left a file the next start set aside: $leftovers"
    if [ $((saved % 5)) -eq 0 ] || [ "$saved" -eq "$save_kills" ]; then
        start_until_written >/dev/null
        leftovers=$(find "$shared" -name '.*.??????' -o -name '*.damaged*')
        [ -z "$leftovers" ] || fail "temporary or kept-aside files after the start: $leftovers"
    fi
done
echo "PASS: $kills kills in the start-up and $saved in a player's save ($missed closes ended before the kill), 0 torn player files"
