#!/bin/bash
# Spoiled player files through the real program: the profile, the best scores and the
# settings, each cut short, emptied, filled with garbage, given hostile values, replaced
# by a folder, a FIFO, a link or an unreadable file, or spoiled with a kept copy (a file
# or a folder) already beside it; and a profile longer than this version writes, which is
# read and kept whole. Every case must play on (the profile: the title makes
# the player current and writes a whole new file; the others: the developer entry's level
# shows its first hint), keep the original (its bytes, or the entry itself) somewhere in
# the data folder, and say why in the error log. Settings that lost the last player's name
# must leave the title offering the players on disk, never a first start's prompt. An unreadable file is readable to root:
# there the case only checks that the game plays on with the file whole.
# Usage: e2e_spoiled_players.sh <program> [<file>:<spoil> ...]   (default: the whole table)
set -u
fixtures=$(cd "$(dirname "$0")/fixtures" && pwd)
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"
shift
root=$work
jobs_started=()
trap 'for j in "${jobs_started[@]}"; do kill "$j" 2>/dev/null; done; wait; rm -rf "$root"' EXIT

cases=()
for file in profile best settings; do
    for spoil in cut empty random hostile folder fifo link unreadable damaged-there damaged-folder; do
        cases+=("$file:$spoil")
    done
done
# A profile longer than this version writes, as a newer version might append to it.
cases+=("profile:longer")
[ $# -gt 0 ] && cases=("$@")

settings_lines() {
    printf 'FULL SCREEN=0\r\nDRIVER=1\r\nFADE=0\r\nINTRO=0\r\nPROFILE NAME=Tess\r\n'
}

# The best scores as a first start writes them (empty records, one per level).
best_template() {
    local work=$root/first pid i
    export XDG_DATA_HOME=$work/xdg SDL_AUDIODRIVER=dummy
    local shared="$XDG_DATA_HOME/Varnholt Games Quillmoor/Ferrow Nib"
    (umask 077 && mkdir -p "$shared")
    settings_lines >"$shared/ferrownib.ini"
    FERROWNIB_LEVEL=1 "$program" >"$work/out.txt" 2>&1 &
    pid=$!
    for i in $(seq $((600 * e2e_patience))); do
        [ -s "$shared/BestLevel.dat" ] && break
        running "$pid" || break
        nap 0.1
    done
    stop_program "$pid"
    [ -s "$shared/BestLevel.dat" ] || {
        echo "FAIL: the first start wrote no best scores"
        exit 1
    }
    cp "$shared/BestLevel.dat" "$root/BestLevel.dat"
}
best_template

# Spoils $2 (a path) by $1; the case's note of what to expect goes to $3.
spoil_file() {
    local spoil=$1 target=$2 size
    size=$(stat -c %s "$target")
    case $spoil in
    cut) head -c $((size / 2)) "$target" >"$target.new" && mv "$target.new" "$target" ;;
    empty) : >"$target" ;;
    random) head -c "$size" /dev/urandom | tr '=' '+' >"$target.new" && mv "$target.new" "$target" ;;
    hostile)
        case $target in
        *.dat) # a calendar day far past the year's end, or a name 9,999 bytes long
            printf '\x0f\x27\x00\x00' | dd of="$target" bs=1 seek=$([ "${target##*/}" = Tess.dat ] && echo 440 || echo 4) conv=notrunc 2>/dev/null
            ;;
        *) printf 'SOUND VOLUME=99999999999\r\nPARTICLES=-5\r\n' >>"$target" ;;
        esac
        ;;
    folder) rm "$target" && mkdir "$target" && : >"$target/inside" ;;
    fifo) rm "$target" && mkfifo "$target" ;;
    link) rm "$target" && ln -s /etc/hostname "$target" ;;
    unreadable) chmod 000 "$target" ;;
    damaged-there)
        printf 'an earlier copy' >"$target.damaged"
        spoil_file "$([ "${target##*.}" = ini ] && echo random || echo cut)" "$target"
        ;;
    damaged-folder) mkdir "$target.damaged" && spoil_file random "$target" ;;
    longer) head -c 64 /dev/urandom >>"$target" ;;
    esac
}

run_case() {
    local file=$1 spoil=$2 work=$3 target base kept log sum="" pid=
    export XDG_DATA_HOME=$work/xdg SDL_AUDIODRIVER=dummy
    local shared="$XDG_DATA_HOME/Varnholt Games Quillmoor/Ferrow Nib"
    (umask 077 && mkdir -p "$shared/profiles")
    settings_lines >"$shared/ferrownib.ini"
    cp "$fixtures/Anna.dat" "$shared/profiles/Anna.dat"
    cp "$fixtures/Anna.dat" "$shared/profiles/Tess.dat"
    cp "$root/BestLevel.dat" "$shared/BestLevel.dat"
    case $file in
    profile) target="$shared/profiles/Tess.dat" ;;
    best) target="$shared/BestLevel.dat" ;;
    settings) target="$shared/ferrownib.ini" ;;
    esac
    base=$(basename "$target")
    spoil_file "$spoil" "$target"
    [ -f "$target" ] && [ ! -L "$target" ] && sum=$(sha256sum <"$target" | cut -d' ' -f1)
    local earlier=""
    [ -f "$target.damaged" ] && earlier=$(sha256sum <"$target.damaged" | cut -d' ' -f1)
    # Whether the case's spoil leaves something the game must notice.
    local noticed=1
    case "$file:$spoil" in
    settings:cut | settings:empty | settings:hostile) noticed=0 ;; # read leniently, nothing lost
    *:unreadable) [ "$(id -u)" = 0 ] && noticed=0 ;;
    esac

    if [ "$file" = profile ]; then
        "$program" >"$work/out.txt" 2>&1 &
    else
        FERROWNIB_LEVEL=1 "$program" >"$work/out.txt" 2>&1 &
    fi
    pid=$!
    trap 'stop_program "$pid"' EXIT
    log="$shared/ErrorLog.txt"
    playing() {
        running "$pid" || return 2
        # The game's own box takes any key sent to its window.
        for w in $(xdotool search --pid "$pid" 2>/dev/null); do xdotool key --window "$w" space 2>/dev/null; done
        if [ "$noticed" = 1 ]; then grep -qF "$base" "$log" 2>/dev/null || return 1; fi
        if [ "$file" = profile ] && [ "$spoil" = longer ]; then
            # Read whole and kept whole: its extra bytes stay, a copy of it is kept aside.
            [ -f "$target" ] && [ "$(stat -c %s "$target")" = $((12244 + 64)) ] && [ -f "$target.newer" ] &&
                [ -n "$(xdotool search --pid "$pid" 2>/dev/null)" ]
        elif [ "$file" = profile ]; then
            [ -f "$target" ] && [ ! -L "$target" ] && [ "$(stat -c %s "$target")" = 12244 ] &&
                { [ "$noticed" = 0 ] || [ -e "$target.damaged" ] || [ -L "$target.damaged" ]; } &&
                [ -n "$(xdotool search --pid "$pid" 2>/dev/null)" ]
        else
            grep -q '^hint ' "$work/out.txt"
        fi
    }
    local i r=1
    for i in $(seq $((600 * e2e_patience))); do
        playing
        r=$?
        [ "$r" = 1 ] || break
        nap 0.1
    done
    if [ "$r" != 0 ]; then
        echo "$file $spoil: FAIL, $([ "$r" = 2 ] && echo "the game ended" || echo "no play in $((60 * e2e_patience)) s")"
        grep -v '^ALSA' "$work/out.txt" | tail -3
        cat "$log" 2>/dev/null | tail -3
        return 1
    fi
    stop_program "$pid"
    pid=
    # Settings that lost the last player's name (all but a file read leniently to its end,
    # or readable after all) never hide the players: the title offers them, each once.
    if [ "$file" = settings ]; then
        local offered=1
        case $spoil in
        hostile) offered=0 ;;
        unreadable) [ "$(id -u)" = 0 ] && offered=0 ;;
        esac
        if [ "$offered" = 1 ]; then
            grep -qx 'player manager Anna, Tess' "$work/out.txt" || {
                echo "$file $spoil: FAIL, the title did not offer the existing players"
                grep '^player manager' "$work/out.txt"
                return 1
            }
        elif grep -q '^player manager' "$work/out.txt"; then
            echo "$file $spoil: FAIL, the players were offered although the settings name Tess"
            return 1
        fi
    fi
    # The original is kept: its bytes somewhere in the data folder, or the entry itself
    # beside the file; an earlier copy stays as it was.
    if [ "$noticed" = 1 ]; then
        if [ -n "$sum" ]; then
            kept=$(find "$shared" -type f -exec sha256sum {} + | grep -F "$sum" | head -1)
            [ -n "$kept" ] || { echo "$file $spoil: FAIL, the original bytes are gone"; return 1; }
        else
            kept=$(find "$shared" -maxdepth 2 -name "$base.damaged*" | head -1)
            [ -n "$kept" ] || { echo "$file $spoil: FAIL, nothing kept aside"; return 1; }
        fi
        if [ -n "$earlier" ] && [ "$(sha256sum <"$target.damaged" | cut -d' ' -f1)" != "$earlier" ]; then
            echo "$file $spoil: FAIL, the earlier copy was replaced"
            return 1
        fi
        [ "$spoil" = damaged-folder ] && [ ! -d "$target.damaged" ] && {
            echo "$file $spoil: FAIL, the earlier folder was replaced"
            return 1
        }
        echo "$file $spoil: ok: $(grep -F "$base" "$log" | head -1 | cut -c1-160)"
    else
        echo "$file $spoil: ok: plays on"
    fi
}

failed=0
n=0
# A game whose window loses the focus to another pauses: each case has an X server of its
# own, and three run at a time, the next starting as soon as one ends.
. "$(dirname "$0")/../support/x_server.sh"
case_on_own_server() {
    start_x_server 1024x768 || { echo "$1 $2: FAIL, the X server did not start"; return 1; }
    local rc=0
    run_case "$@" || rc=$?
    kill -TERM "$x_server" 2>/dev/null
    wait "$x_server" 2>/dev/null
    return "$rc"
}
case_ended() {
    local ended i
    wait -n -p ended "${jobs_started[@]}" || failed=1
    for i in "${!jobs_started[@]}"; do [ "${jobs_started[$i]}" = "$ended" ] && unset 'jobs_started[i]'; done
    jobs_started=("${jobs_started[@]}")
}
for c in "${cases[@]}"; do
    n=$((n + 1))
    mkdir -p "$root/case$n"
    case_on_own_server "${c%%:*}" "${c#*:}" "$root/case$n" >"$root/case$n/verdict" 2>&1 &
    jobs_started+=($!)
    [ "${#jobs_started[@]}" -lt 3 ] || case_ended
done
while [ "${#jobs_started[@]}" -gt 0 ]; do case_ended; done
for i in $(seq "$n"); do cat "$root/case$i/verdict"; done
[ "$failed" -eq 0 ] && echo "PASS: all $n spoiled player files keep their original and the game plays on"
exit "$failed"
