#!/bin/bash
# The heads-up display in the real program: a timed level with every power-up owned (the
# thermometer, the new power-up's tip, a slot's tool tip, a power-up taken up by a click
# naming itself on the level line, slide mode with its "Done" panel), then a relaxed
# level, whose thermometer shows the relaxed picture instead of the time.
# Usage: e2e_hud.sh <program>
set -u
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"

# The number of pixels of a box (x y w h) of a picture of one kind of colour.
pixels() {
    local file=$1 x=$2 y=$3 w=$4 h=$5 ranges
    case $6 in
    red) ranges="151-255 0-89 0-89" ;;
    green) ranges="0-149 151-255 0-149" ;;
    pink) ranges="201-255 0-169 201-255" ;;
    light) ranges="221-255 211-255 171-255" ;;
    caption) ranges="181-255 151-255 151-255" ;;
    esac
    e2e_pixels count "$file" "${w}x${h}+${x}+${y}" $ranges
}
at_least() { [ "$1" -ge "$2" ] || fail "$3: $1 pixels, fewer than $2"; }
at_most() { [ "$1" -le "$2" ] || fail "$3: $1 pixels, more than $2"; }

start_level() {
    private_user_folder "$work/$1" 'FULL SCREEN=0' 'DRIVER=1'
    "$program" >"$work/out.txt" 2>&1 &
    pid=$!
    wait_line '^(move|hint) ' 60 || fail "level $FERROWNIB_LEVEL did not come up"
    win=$(xdotool search --name "Ferrow Nib" | head -1)
    [ -n "$win" ] || fail "no window"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    [ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "the window is ${WIDTH}x$HEIGHT, not 800x600"
    # A tutorial level's hint scroll is clicked away first.
    if grep -qE '^hint ' "$work/out.txt"; then
        click_hint_ok 1 5 || fail "the hint scroll of level $FERROWNIB_LEVEL did not come to rest"
        wait_line '^move ' 60 || fail "level $FERROWNIB_LEVEL did not start after its hint"
    fi
}

# The window as it is now into the file: 800x600, as checked, so nothing is scaled.
picture() { e2e_pixels shot "$win" "$1" 2>/dev/null; }
# Takes a picture into the file and counts the pixels of a box in it: true when there are
# at least the number given. Scripts wait on these with wait_until.
# Usage: seen <file> <x> <y> <w> <h> <kind> <at least>
seen() {
    picture "$1" && [ "$(pixels "$1" "$2" "$3" "$4" "$5" "$6")" -ge "$7" ]
}
# Fails with the count of the last try when a look does not come within ten seconds.
expect_seen() {
    local what=$1
    shift
    wait_until 100 seen "$@" || fail "$what: $(pixels "$1" "$2" "$3" "$4" "$5" "$6") pixels, fewer than $7"
}

# --- a timed level with every power-up owned at level 2 ---
# Level 9's clock (640 s) outlasts the test's own limit (600 s): however slowly a loaded
# machine takes the pictures, the level is never lost under them.
export FERROWNIB_LEVEL=9 FERROWNIB_SEED=4242 FERROWNIB_TEST_POWERUPS=2
start_level timed
expect_seen "the thermometer's red column" "$shots/hud-timed.png" 773 150 10 200 red 1200
expect_seen "the new power-up's tip beside the syringe" "$shots/hud-timed.png" 40 405 180 36 light 600
at_most "$(pixels "$shots/hud-timed.png" 768 150 16 200 green)" 10 "a relaxed picture on a timed level"
# The hammer's slot: its tool tip comes up over the pointer after a moment.
xdotool mousemove --window "$win" 28 549
expect_seen "the slot's tool tip" "$shots/hud-tooltip.png" 32 484 110 50 light 2500
# Taken up, the hammer names itself on the level line in pink.
xdotool click 1
expect_seen "the hammer's text on the level line" "$shots/hud-in-hand.png" 230 4 290 24 pink 150
xdotool mousemove --window "$win" 420 300
expect_seen "the hammer in hand over the board" "$shots/hud-in-hand.png" 230 4 290 24 pink 150
# Back over its slot (the tool tip says the display sees the pointer there), a click puts
# it back, and slide mode is taken instead: the "Done" panel drops in.
xdotool mousemove --window "$win" 28 549
expect_seen "the slot's tool tip with the hammer in hand" "$work/back.png" 32 484 110 50 light 2500
xdotool click 1
put_back() { picture "$work/line.png" && [ "$(pixels "$work/line.png" 230 4 290 24 pink)" -lt 20 ]; }
wait_until 100 put_back || fail "the hammer did not go back to its slot"
xdotool mousemove --window "$win" 28 475
xdotool click 1
# A player's first slide mode shows its hint first, and starts when it is clicked away.
wait_line '^hint 17 ' 10 || fail "the first slide mode showed no hint"
expect_seen "the paper of the hint scroll" "$shots/hud-slide-hint.png" 330 330 140 60 light 2000
at_most "$(pixels "$shots/hud-slide-hint.png" 500 8 46 30 caption)" 10 "the Done button under the hint scroll"
click_hint_ok 2 5 || fail "the slide mode hint did not come to rest"
expect_seen "the caption of the Done button" "$shots/hud-slide.png" 500 8 46 30 caption 40
stop_program "$pid"
pid=

# --- a relaxed level ---
export FERROWNIB_LEVEL=12 FERROWNIB_TEST_PLAY_MODE=relaxed FERROWNIB_TEST_POWERUPS=1
start_level relaxed
expect_seen "the relaxed picture" "$shots/hud-relaxed.png" 768 160 16 170 green 800
at_least "$(pixels "$shots/hud-relaxed.png" 773 110 10 40 red)" 200 "the full thermometer above it"
echo "PASS: the heads-up display shows a timed and a relaxed level, tips and a power-up in hand"
