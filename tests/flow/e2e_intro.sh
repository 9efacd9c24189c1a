#!/bin/bash
# The start of the game in the real window. A first start (no player yet) shows the
# studio's splash, then the intro: the cartoon mid-strip with its labels, which a click
# does not skip, and the loading screen after it. A second start, with a player, cuts the
# splash short and skips the intro with clicks; from the start screen the options lead to
# the credits, which roll up the projection screen until a click returns to the options.
# Usage: e2e_intro.sh <program>
set -u
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/graphics/intro/cartoon_ailments.png"
private_user_folder "$work" 'FULL SCREEN=0' 'DRIVER=1' 'FADE=1' 'INTRO=1'
ini="$shared/ferrownib.ini"

win=
snap() { window_shot; }
# The studio's blue gem left of the middle of the splash (at any point of its fade), on black.
splash_shown() {
    local r g b k
    snap && read -r r g b <<<"$(rgb_at 370 250)" && read -r k _ _ <<<"$(rgb_at 30 30)" &&
        [ "$b" -gt 50 ] && [ "$b" -gt $((r + 25)) ] && [ "$k" -lt 20 ]
}
# The first label ("Sneezy Sniffer") over the cartoon, yellow.
callout_shown() {
    local r g b
    snap && read -r r g b <<<"$(rgb_at 311 43)" && [ "$r" -gt 190 ] && [ "$g" -gt 140 ] && [ "$b" -lt 120 ]
}
# The loading screen's bar, complete and golden, under the continue button.
loaded() {
    local r g b
    snap && read -r r g b <<<"$(rgb_at 400 535)" && [ "$r" -gt 230 ] && [ "$g" -gt 180 ] && [ "$b" -lt 200 ]
}
# The options' cream card.
options_shown() {
    local r g b
    snap && read -r r g b <<<"$(rgb_at 640 430)" && [ "$r" -gt 220 ] && [ "$g" -gt 220 ] && [ "$b" -gt 180 ]
}
# The credits' room: a red curtain at the left.
credits_shown() {
    local r g b
    snap && read -r r g b <<<"$(rgb_at 20 300)" && [ "$r" -gt 80 ] && [ "$g" -lt 50 ]
}
# Light text rolled onto the dark projection screen.
credits_text_shown() {
    snap && awk -v m="$(convert "$work/s.png" -crop 380x240+250+90 +repage -colorspace Gray -format '%[fx:maxima]' info:)" \
        'BEGIN { exit !(m > 0.8) }'
}
click() { xdotool mousemove --window "$win" "$1" "$2" click 1 2>/dev/null; }

# --- a first start: splash, intro, loading --------------------------------------------------
start_window
wait_until 100 splash_shown || fail "no studio splash"
cp "$work/s.png" "$shots/intro-splash.png"
wait_until 400 callout_shown || fail "the intro's cartoon and its first label did not show"
cp "$work/s.png" "$shots/intro-cartoon.png"
click 400 300
sleep 1
callout_shown || fail "a click skipped the intro of a first run"
wait_until 400 loaded || fail "the intro did not hand over to the loading"
cp "$work/s.png" "$shots/intro-loaded.png"
stop_program "$pid"
pid=

# --- a second start with a player: skipped, then the credits ---------------------------------
mkdir -p "$shared/profiles"
cp "$(dirname "$0")/fixtures/Anna.dat" "$shared/profiles/Anna.dat"
printf '%s\r\n' 'PROFILE NAME=Anna' >>"$ini"
start_window
# A click cuts the splash short and skips the intro; none once the loading screen shows,
# where a click would continue.
skip() {
    loaded && return 0
    click 400 300
    return 1
}
wait_until 150 skip || fail "clicks did not skip the splash and the intro"
open_options() {
    click 400 500
    sleep 0.3
    click 495 462
    options_shown
}
wait_until 150 open_options || fail "the options did not open from the start screen"
open_credits() { click 605 411 && sleep 0.3 && credits_shown; }
wait_until 100 open_credits || fail "the credits did not open from the options"
wait_until 300 credits_text_shown || fail "no credits rolled onto the screen"
cp "$work/s.png" "$shots/credits.png"
back() { click 120 250 && sleep 0.3 && options_shown; }
wait_until 100 back || fail "a click did not return from the credits to the options"
echo "PASS: the splash, the intro mid-strip and its hand-over; a second start skips it; the credits roll and return"
