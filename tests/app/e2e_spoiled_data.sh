#!/bin/bash
# Spoiled data files through the real program: each file of the table is cut short,
# emptied, filled with garbage and deleted in turn, in a copy of the data set. Every
# case must end with exit code 1 and an error log that names the file; a case that
# plays on with missing content or hangs fails.
# Usage: e2e_spoiled_data.sh <program> [file ...]   (default: the whole table)
set -u
program=$(readlink -f "$1")
shift
built=$(dirname "$program")
work=$(mktemp -d)
. "$(dirname "$0")/../support/e2e_lib.sh"
pids=()
trap 'for p in "${pids[@]}"; do stop_program "$p"; done; rm -rf "$work"' EXIT

[ -e "$built/Data/text/gametext.txt" ] || { echo "FAIL: the data set is not built"; exit 1; }

# One of each kind of file the game reads, all of them read before a level shows.
files=(
    "text/gametext.txt"
    "fonts/LoungyPlain.fnt"
    "graphics/Particles/particles.txt"
    "levels/All Diseases.csv"
    "levels/diseases/Boogie Fever.properties"
    "levels/layouts/level001.txt"
    "graphics/loading/LoadingBar.png"
    "sound/buttonclick.wav"
    "sound/GameScreen/Board Slide.ogg"
)
[ $# -gt 0 ] && files=("$@")
spoils=(truncated empty corrupt deleted)

# Makes case folder $1 with the program beside a copy of the data set (hard links: every
# file the case changes is replaced, never written through its link) and spoils $2 by $3.
make_case() {
    local dir=$1 file=$2 spoil=$3 target
    mkdir -p "$dir"
    cp -l "$program" "$dir/ferrownib"
    cp -al "$(readlink -f "$built/Data")" "$dir/Data"
    target="$dir/Data/$file"
    [ -f "$target" ] || { echo "no such data file: $file"; return 1; }
    case $spoil in
    truncated)
        head -c $(( $(stat -c %s "$target") / 2 )) "$target" >"$dir/cut"
        rm "$target" && mv "$dir/cut" "$target"
        ;;
    empty) rm "$target" && : >"$target" ;;
    corrupt)
        # Garbage of the file's own length after its first bytes (a header that looks right).
        { head -c 16 "$target"; head -c $(( $(stat -c %s "$target") )) /dev/urandom | tr '\n\r=,' 'abcd'; } >"$dir/bad"
        rm "$target" && mv "$dir/bad" "$target"
        ;;
    deleted) rm "$target" ;;
    esac
}

# Clicks the button of every system box on the server: a small window with the game's
# title, its button centred 30 px above its lower edge.
click_system_boxes() {
    local id w h x y
    xwininfo -root -tree 2>/dev/null | grep '"Ferrow Nib' |
        sed -nE 's/^ *(0x[0-9a-f]+) .* ([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+) +\+.*/\1 \2 \3 \4 \5/p' |
        while read -r id w h x y; do
            [ "$h" -le 300 ] && xdotool mousemove $((x + w / 2)) $((y + h - 30)) click 1 2>/dev/null
        done
    return 0
}

# Runs one case to its end: the error box is dismissed with a key; the verdict is printed.
run_case() {
    local dir=$1 file=$2 spoil=$3 pid code win log name
    export XDG_DATA_HOME=$dir/xdg SDL_AUDIODRIVER=dummy
    local user="$XDG_DATA_HOME/Varnholt Games Quillmoor/Ferrow Nib"
    (umask 077 && mkdir -p "$user")
    printf 'FULL SCREEN=0\r\nDRIVER=1\r\n' >"$user/ferrownib.ini"
    FERROWNIB_LEVEL=1 "$dir/ferrownib" >"$dir/out.txt" 2>&1 &
    pid=$!
    # A case ends by itself; one whose level opens has played on without the file.
    local deadline=$((SECONDS + 60 * e2e_patience))
    while running "$pid" && [ "$SECONDS" -lt "$deadline" ]; do
        grep -qE '^(move|hint) ' "$dir/out.txt" && break
        # The game's own box takes any key sent to its window.
        for win in $(xdotool search --pid "$pid" 2>/dev/null); do
            xdotool key --window "$win" space 2>/dev/null
        done
        # The system's box, shown before the game's window exists, belongs to a child of
        # the game and takes only real input: a click on its button.
        [ -n "$(pgrep -P "$pid")" ] && click_system_boxes
        nap 0.2
    done
    if running "$pid"; then
        stop_program "$pid"
        grep -qE '^(move|hint) ' "$dir/out.txt" && echo "$file $spoil: FAIL, the level opened without it" ||
            echo "$file $spoil: FAIL, still running after $((60 * e2e_patience)) s"
        return 1
    fi
    wait "$pid"
    code=$?
    log="$user/ErrorLog.txt"
    name=$(basename "$file")
    if [ "$code" -ne 1 ]; then
        echo "$file $spoil: FAIL, exit code $code"; cat "$dir/out.txt"; return 1
    fi
    if ! grep -qF "$name" "$log" 2>/dev/null; then
        echo "$file $spoil: FAIL, the error log does not name the file:"; cat "$log" 2>/dev/null; return 1
    fi
    echo "$file $spoil: ok: $(grep -F "$name" "$log" | head -1 | cut -c1-150)"
}

failed=0
n=0
cases=()
# Four cases at a time share the X server; the next starts as soon as one ends.
case_ended() {
    local ended
    wait -n -p ended "${pids[@]}" || failed=1
    for i in "${!pids[@]}"; do [ "${pids[$i]}" = "$ended" ] && unset 'pids[i]'; done
    pids=("${pids[@]}")
}
for file in "${files[@]}"; do
    for spoil in "${spoils[@]}"; do
        n=$((n + 1))
        dir=$work/case$n
        cases+=("$dir")
        make_case "$dir" "$file" "$spoil" || { failed=1; continue; }
        run_case "$dir" "$file" "$spoil" >"$dir/verdict" 2>&1 &
        pids+=($!)
        [ "${#pids[@]}" -lt 4 ] || case_ended
    done
done
while [ "${#pids[@]}" -gt 0 ]; do case_ended; done
for d in "${cases[@]}"; do [ -f "$d/verdict" ] && cat "$d/verdict"; done
[ "$failed" -eq 0 ] && echo "all $n spoiled-data cases end with exit code 1 and name their file"
exit "$failed"
