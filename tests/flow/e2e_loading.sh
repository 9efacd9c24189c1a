#!/bin/bash
# The real program's loading on a bare X server.
#   loading   the loading screen with its bar filling, then the continue button; a click
#             leads on to the title
#   badlevel  FERROWNIB_LEVEL that is no level number: a clear report and exit code 1
#   level     FERROWNIB_LEVEL=1: the game screen opens without the continue button
# Usage: e2e_loading.sh <loading|badlevel|level> <program>
set -u
mode=$1
program=$(readlink -f "$2")
shots=${FERROWNIB_BUILD_DIR:-$(dirname "$program")}/e2e-shots
mkdir -p "$shots"

work=$(mktemp -d)
pid=
. "$(dirname "$0")/../support/e2e_lib.sh"
trap 'stop_program "$pid"; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/xdg
export SDL_AUDIODRIVER=dummy
data_dir="$XDG_DATA_HOME/Varnholt Games Quillmoor/Ferrow Nib"
(umask 077 && mkdir -p "$data_dir")
# Desktop full screen is not honoured without a window manager: a window of 800x600.
# No splash and no intro: the loading runs during the start-up. Anna has played before:
# the title greets her instead of asking a name over a dimmed room.
printf 'FULL SCREEN=0\r\nDRIVER=1\r\nFADE=0\r\nINTRO=0\r\nPROFILE NAME=Anna\r\n' >"$data_dir/ferrownib.ini"
mkdir -p "$data_dir/profiles"
cp "$(dirname "$0")/fixtures/Anna.dat" "$data_dir/profiles/Anna.dat"

fail() {
    echo "FAIL: $*"
    [ -f "$work/out.txt" ] && cat "$work/out.txt"
    exit 1
}

[ -e "$(dirname "$program")/Data/text/gametext.txt" ] || fail "the data set is not built"

# The mean brightness (0 to 1) of a rectangle w x h at x, y of a picture.
mean() { e2e_pixels grey "$1" mean "$2x$3+$4+$5"; }
# True when a is below b by more than the margin.
below() { awk -v a="$1" -v b="$2" -v m="$3" 'BEGIN { exit !(a + m < b) }'; }

win=
wait_window() {
    win=$(timeout 120 xdotool search --sync --name '^Ferrow Nib' 2>/dev/null | head -1)
    [ -n "$win" ]
}
shot() { e2e_pixels shot "$win" "$1" 2>/dev/null; }

wait_exit() {
    for _ in $(seq $((100 * e2e_patience))); do
        kill -0 "$pid" 2>/dev/null || break
        nap 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end"
    wait "$pid"
    code=$?
    pid=
}

case $mode in
loading)
    # Each step lasts 25 ms at least, so that the pictures below see the bar fill.
    FERROWNIB_TEST_LOADING_STEP_MS=25 "$program" >"$work/out.txt" 2>&1 &
    pid=$!
    wait_window || fail "no window"
    # Pictures as fast as they come until one shows the bar partly filled (on a slow
    # machine the loading screen itself may take a while to come).
    during=
    for i in $(seq $((600 * e2e_patience))); do
        running "$pid" || fail "the program ended by itself"
        shot "$work/s.png" || continue
        # The bar spans x 190 to 610 at y 525 to 555: filled at its left end, empty at its right.
        left=$(mean "$work/s.png" 40 10 200 535)
        right=$(mean "$work/s.png" 40 10 560 535)
        if below "$right" "$left" 0.15; then
            during=$shots/loading-bar.png
            cp "$work/s.png" "$during"
            break
        fi
        nap 0.05
    done
    [ -n "$during" ] || fail "no picture showed the bar partly filled"
    convert "$during" -crop 300x40+250+480 +repage "$work/caption-during.png"
    differ=0
    # Loading is over when the bar is full (its right end as bright as its left) and the
    # caption above it has become the continue button.
    loaded() {
        running "$pid" || fail "the program ended by itself"
        shot "$shots/loading-done.png" || return 1
        below "$(mean "$shots/loading-done.png" 40 10 560 535)" "$(mean "$shots/loading-done.png" 40 10 200 535)" \
            0.15 && return 1
        convert "$shots/loading-done.png" -crop 300x40+250+480 +repage "$work/caption-done.png"
        differ=$(compare -metric AE -fuzz 10% "$work/caption-during.png" "$work/caption-done.png" null: 2>&1)
        [ "${differ%%.*}" -gt 500 ]
    }
    wait_until 600 loaded || fail "no full bar with the continue button after loading ($differ pixels differ)"
    # A click continues to the title.
    title_continued() {
        shot "$work/s.png" && title_shown && cp "$work/s.png" "$shots/loading-continued.png"
    }
    act_until 300 'click_at 400 500' title_continued || fail "the click did not lead to the title"
    ;;
badlevel)
    FERROWNIB_LEVEL=abc "$program" >"$work/out.txt" 2>&1 &
    pid=$!
    wait_window || fail "no window"
    # The game's message box: a grey plate in the middle of the window.
    refused() {
        running "$pid" || fail "the program ended without saying why"
        shot "$work/s.png" && colour_at 104 345 140-160 140-160 140-160
    }
    wait_until 300 refused || fail "no message box about the level"
    cp "$work/s.png" "$shots/level-refused.png"
    # Any key closes it, and the program ends.
    ended() { ! running "$pid"; }
    act_until 60 'xdotool key --window "$win" space 2>/dev/null' ended || fail "a key did not close the message box"
    wait_exit
    [ "$code" -eq 1 ] || fail "exit code $code for a level that is no number"
    grep -q 'FERROWNIB_LEVEL must be a level number from 1 to [0-9]' "$data_dir/ErrorLog.txt" ||
        fail "the error log does not say what is wrong: $(cat "$data_dir/ErrorLog.txt" 2>/dev/null)"
    ;;
level)
    FERROWNIB_LEVEL=1 "$program" >"$work/out.txt" 2>&1 &
    pid=$!
    wait_window || fail "no window"
    # The developer entry says when the board has settled, or when level 1's hint scroll
    # has come to rest over it.
    wait_until 600 grep -qE '^(move|hint) ' "$work/out.txt" || fail "the level did not settle"
    shot "$shots/level-1.png"
    kill -0 "$pid" 2>/dev/null || fail "the program ended on level 1"
    # The loading screen was left on its own: most of the picture differs from it.
    differ=$(compare -metric AE -fuzz 10% "$shots/level-1.png" \
        "$(dirname "$program")/Data/graphics/loading/loadingscreen.png" null: 2>&1)
    [ "${differ%%.*}" -gt 150000 ] || fail "the loading screen is still shown ($differ pixels differ)"
    # ... and not for the title.
    cp "$shots/level-1.png" "$work/s.png"
    title_shown && fail "the title came instead of the level"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo PASS
