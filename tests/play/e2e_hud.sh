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
    local file=$1 x=$2 y=$3 w=$4 h=$5 kind=$6
    convert "$file" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- | awk -F'[(),]' -v kind="$kind" '
        NR > 1 {
            r = $3; g = $4; b = $5
            if (kind == "red" && r > 150 && g < 90 && b < 90) n++
            if (kind == "green" && g > 150 && r < 150 && b < 150) n++
            if (kind == "pink" && r > 200 && g < 170 && b > 200) n++
            if (kind == "light" && r > 220 && g > 210 && b > 170) n++
            if (kind == "caption" && r > 180 && g > 150 && b > 150) n++
        }
        END { print n + 0 }'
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

# --- a timed level with every power-up owned at level 2 ---
export FERROWNIB_LEVEL=7 FERROWNIB_SEED=4242 FERROWNIB_TEST_POWERUPS=2
start_level timed
sleep 1
shot "$shots/hud-timed.png"
at_least "$(pixels "$shots/hud-timed.png" 773 150 10 200 red)" 1200 "the thermometer's red column"
at_most "$(pixels "$shots/hud-timed.png" 768 150 16 200 green)" 10 "a relaxed picture on a timed level"
at_least "$(pixels "$shots/hud-timed.png" 40 405 180 36 light)" 600 "the new power-up's tip beside the syringe"
# The hammer's slot: its tool tip comes up over the pointer after a moment.
xdotool mousemove --window "$win" 28 549
sleep 1.2
shot "$shots/hud-tooltip.png"
at_least "$(pixels "$shots/hud-tooltip.png" 32 484 110 50 light)" 2500 "the slot's tool tip"
# Taken up, the hammer names itself on the level line in pink.
xdotool click 1
sleep 0.2
xdotool mousemove --window "$win" 420 300
sleep 0.6
shot "$shots/hud-in-hand.png"
at_least "$(pixels "$shots/hud-in-hand.png" 230 4 290 24 pink)" 150 "the hammer's text on the level line"
# Put back, and slide mode taken instead: the "Done" panel drops in.
xdotool mousemove --window "$win" 28 549
sleep 0.3
xdotool click 1
sleep 0.3
xdotool mousemove --window "$win" 28 475
sleep 0.3
xdotool click 1
# A player's first slide mode shows its hint first, and starts when it is clicked away.
wait_line '^hint 17 ' 10 || fail "the first slide mode showed no hint"
shot "$shots/hud-slide-hint.png"
at_least "$(pixels "$shots/hud-slide-hint.png" 330 330 140 60 light)" 2000 "the paper of the hint scroll"
at_most "$(pixels "$shots/hud-slide-hint.png" 500 8 46 30 caption)" 10 "the Done button under the hint scroll"
click_hint_ok 2 5 || fail "the slide mode hint did not come to rest"
sleep 1
shot "$shots/hud-slide.png"
at_least "$(pixels "$shots/hud-slide.png" 500 8 46 30 caption)" 40 "the caption of the Done button"
stop_program "$pid"
pid=

# --- a relaxed level ---
export FERROWNIB_LEVEL=12 FERROWNIB_TEST_PLAY_MODE=relaxed FERROWNIB_TEST_POWERUPS=1
start_level relaxed
sleep 1
shot "$shots/hud-relaxed.png"
at_least "$(pixels "$shots/hud-relaxed.png" 768 160 16 170 green)" 800 "the relaxed picture"
at_least "$(pixels "$shots/hud-relaxed.png" 773 110 10 40 red)" 200 "the full thermometer above it"
echo "PASS: the heads-up display shows a timed and a relaxed level, tips and a power-up in hand"
