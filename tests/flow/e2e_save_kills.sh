#!/bin/bash
# Kill test of the saves a player makes in a level, in the real program: a level won (the
# result's save of the player and of the best scores), Save and Exit from the in-game
# menu, and the window closed in a level (asked to close as a window manager does). A
# watcher (inotify) kills the program with SIGKILL the moment the temporary file of one
# of that save's files (each in turn, round by round) appears, or a random moment of up to FERROWNIB_KILL_DELAY_US
# (20,000) microseconds after it, so that kills land while the file is written, renamed
# and after. After every kill each player file (the profile, the best scores, the
# settings) is whole: the old bytes or whole new ones. The next start (the next round's,
# and one at the end) recovers: it reaches the level, keeps no file aside (no ".damaged"
# copy) and leaves no temporary file. The level is level 1 without its gunk (won at the
# first move), opened by the developer entry, which plays on the player's scratch copy:
# the player's own file never changes.
# Usage: e2e_save_kills.sh <program> <close tool> [kinds]; kinds: win, exit, close (all
# three unless given, taken in turn); FERROWNIB_SAVE_KILLS sets the number of kills of
# each kind (2 by default; 1,000 or more in all by hand, on several X servers at once).
# One line per kill, "kill <kind> <file whose temporary file was seen> <delay µs>
# profile=<old|new|torn> best=... settings=...", one per next start that recovered,
# "recovered <kind>", and a summary per kind at the end.
set -u
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"
watcher=$(dirname "$(readlink -f "$0")")/kill_on_temporary.py
closer=$2
read -r -a kinds <<<"${3:-win exit close}"
per_kind=${FERROWNIB_SAVE_KILLS:-2}
delay_us=${FERROWNIB_KILL_DELAY_US:-20000}
winnable_level_one "$1"
trap 'stop_program "$pid"; [ -n "${watch_pid:-}" ] && kill "$watch_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

private_user_folder "$work" 'FULL SCREEN=0' 'DRIVER=1' 'PROFILE NAME=Tess'
mkdir -p "$shared/profiles"
cp "$(dirname "$0")/fixtures/Anna.dat" "$shared/profiles/Tess.dat"
cp "$shared/profiles/Tess.dat" "$work/own.dat"
profile="$shared/scratch/Tess.dat"
best="$shared/BestLevel.dat"
settings="$shared/ferrownib.ini"
export FERROWNIB_LEVEL=1 FERROWNIB_SEED=4242

# The files each kind of save writes, in order, whose temporary files the watcher looks for.
targets_of() {
    case $1 in
    win) echo Tess.dat BestLevel.dat ;;
    exit) echo Tess.dat ;;
    close) echo Tess.dat GoodExit.dat ;;
    esac
}

# Starts the program and waits until it plays the level (a move is offered, the hint
# scroll clicked away); then the start has recovered from the last kill: no file kept
# aside, no temporary file left, the player's own file untouched.
hint_dismissed() {
    local line
    grep -q '^move ' "$work/out.txt" && return 0
    line=$(grep -E '^hint ' "$work/out.txt" | head -1)
    [ -n "$line" ] || return 1
    set -- $line
    click_at "$3" "$4"
    return 1
}
start_in_level() {
    start_window
    wait_until 600 hint_dismissed || fail "$1: the start did not reach the level in time"
    local kept
    kept=$(find "$XDG_DATA_HOME" -name '*.damaged*' -o -name '.*.??????')
    [ -z "$kept" ] || fail "$1: the start left kept-aside or temporary files: $kept"
    cmp -s "$shared/profiles/Tess.dat" "$work/own.dat" || fail "$1: the player's own file changed"
    whole_profile "$profile" || fail "$1: the scratch player is $(stat -c %s "$profile") bytes"
    [ -z "$level_count" ] || whole_best "$best" || fail "$1: the best scores are not whole"
    if [ -n "$killed" ]; then
        echo "recovered $killed"
        count[$killed.recovered]=$((${count[$killed.recovered]:-0} + 1))
        killed=
    fi
}

# Whether a file is whole: the profile its 12,244 bytes; the best scores one record a
# level (score, name, time, name; a name its length and bytes), nothing after them; the
# settings ended by CR LF and holding the player's name.
whole_profile() { [ "$(stat -c %s "$1")" = 12244 ]; }
whole_best() {
    python3 -c '
import struct, sys
data, levels, at = open(sys.argv[1], "rb").read(), int(sys.argv[2]), 0
for _ in range(levels * 2):
    if at + 8 > len(data): sys.exit(1)
    length = struct.unpack_from("<i", data, at + 4)[0]
    if not 0 <= length <= 120: sys.exit(1)
    at += 8 + length
sys.exit(at != len(data))' "$1" "$level_count"
}
whole_settings() { [ "$(tail -c 2 "$1" | od -An -c | tr -d ' ')" = '\r\n' ] && grep -q '^PROFILE NAME=Tess' "$1"; }

# What a kill left of a file: "old" (the bytes before the save), "new" (whole, other
# bytes), or "torn".
state_of() { # <file> <copy from before the save> <whole_profile|whole_best|whole_settings>
    if [ -f "$1" ] && cmp -s "$1" "$2"; then
        echo old
    elif [ -f "$1" ] && "$3" "$1"; then
        echo new
    else
        echo torn
    fi
}

# The kind's own steps in the level until the watcher reports; each step is repeated
# until it has shown its effect, in case the game did not take a click.
poked() { grep -Eq '^(killed|ended)' "$work/watch.txt"; }
# Every 3 s, as a step that has been taken needs a moment to show.
tick=0
again() {
    tick=$((tick + 1))
    [ $(((tick - 1) % (30 * e2e_patience / 4 + 1))) = 0 ]
}
win_step() {
    poked && return 0
    if ! grep -q '^score ' "$work/out.txt" && again; then
        local x1 y1 x2 y2
        read -r _ x1 y1 x2 y2 < <(grep -E '^move ' "$work/out.txt" | tail -1)
        click_at "$x1" "$y1"
        click_at "$x2" "$y2"
    fi
    return 1
}
# A menu that has just come up is clicked at once; an Esc or a click the game did not take
# is given again 3 s later.
exit_step() {
    poked && return 0
    local menus line x y
    menus=$(grep -c '^menu ' "$work/out.txt")
    if [ "$menus" -gt "$menus_clicked" ]; then
        menus_clicked=$menus
        tick=1
    else
        again || return 1
    fi
    line=$(grep -E '^menu ' "$work/out.txt" | tail -1)
    if [ -z "$line" ]; then
        xdotool key --window "$win" Escape 2>/dev/null
    else
        read -r x y <<<"$(grep -o 'saveandexit [0-9]* [0-9]*' <<<"$line" | cut -d' ' -f2-)"
        click_at "$x" "$y"
    fi
    return 1
}

level_count=
killed=
declare -A count
round=0
for ((n = 0; n < per_kind; ++n)); do
    for kind in "${kinds[@]}"; do
        round=$((round + 1))
        start_in_level "round $round ($kind)"
        [ -n "$level_count" ] || level_count=$(($(stat -c %s "$best") / 16))
        cp "$profile" "$work/profile.old"
        cp "$best" "$work/best.old"
        cp "$settings" "$work/settings.old"
        read -r -a targets <<<"$(targets_of "$kind")"
        python3 "$watcher" "$pid" "$delay_us" "${targets[$((n % ${#targets[@]}))]}" "$shared" "$shared/scratch" \
            >"$work/watch.txt" 2>&1 &
        watch_pid=$!
        wait_until 100 grep -q '^ready' "$work/watch.txt" || fail "the watcher did not start"
        tick=0
        menus_clicked=0
        case $kind in
        win) wait_until 300 win_step || fail "round $round: the level was not won in time" ;;
        exit) wait_until 300 exit_step || fail "round $round: no Save and Exit in time" ;;
        close)
            "$closer" "Ferrow Nib" || fail "round $round: could not ask the window to close"
            wait_until 300 poked || fail "round $round: the close did not save in time"
            ;;
        *) fail "no kind of save '$kind'" ;;
        esac
        wait "$watch_pid"
        watch_pid=
        # Killed, or ended by itself; a program still there has given the watcher nothing
        # to see in its 120 s and will not end on its own.
        ended() { ! running "$pid"; }
        wait_until 100 ended || fail "round $round ($kind): the program neither wrote the file nor ended"
        wait "$pid" 2>/dev/null
        pid=
        read -r what file delay < <(grep -E '^(killed|ended)' "$work/watch.txt")
        if [ "$what" != killed ]; then
            count[$kind.missed]=$((${count[$kind.missed]:-0} + 1))
            echo "round $round ($kind): the program ended before the kill"
            continue
        fi
        p=$(state_of "$profile" "$work/profile.old" whole_profile)
        b=$(state_of "$best" "$work/best.old" whole_best)
        s=$(state_of "$settings" "$work/settings.old" whole_settings)
        echo "kill $kind $file $delay profile=$p best=$b settings=$s"
        count[$kind.kills]=$((${count[$kind.kills]:-0} + 1))
        for f in profile.$p best.$b settings.$s; do
            count[$kind.$f]=$((${count[$kind.$f]:-0} + 1))
        done
        [ "$p" != torn ] && [ "$b" != torn ] && [ "$s" != torn ] || fail "round $round ($kind): a torn player file"
        killed=$kind
    done
done
# The start after the last kill recovers as well.
start_in_level "the last start"
stop_program "$pid"
pid=
for kind in "${kinds[@]}"; do
    line="$kind: ${count[$kind.kills]:-0} kills, ${count[$kind.missed]:-0} ended before the kill;"
    for f in profile best settings; do
        line+=" $f old ${count[$kind.$f.old]:-0} / new ${count[$kind.$f.new]:-0} / torn ${count[$kind.$f.torn]:-0};"
    done
    echo "$line recovered ${count[$kind.recovered]:-0}"
    [ "${count[$kind.kills]:-0}" -gt 0 ] || fail "no kill in a save of the kind $kind"
done
echo "PASS: every kill in a player's save left whole files, and every next start recovered"
