#!/bin/bash
# The start of the game in the real window. A first start (no player yet) shows the
# studio's splash, then the intro: the cartoon mid-strip with its labels, which a click
# does not skip (the intro runs on to its own end, the game's logo), and the loading
# screen after it. A second start, with a player and the "Portal Splash" setting on, has
# the games portal's splash, the studio's and the intro's classroom held until the player
# acts (FERROWNIB_TEST_INTRO_HOLD_MS): one click cuts the portal's splash short, one more
# the studio's, one more skips the intro to the loading screen. From the title the
# options lead to the credits, which roll up the projection screen until a click returns
# to the options. Every click is made on a screen the script has seen, which stays until
# the click acts, so a slow machine only makes the test slower.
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
# The games portal's golden gateway in the middle (at any point of its fade), on black.
portal_shown() {
    local r g b k
    snap && read -r r g b <<<"$(rgb_at 400 220)" && read -r k _ _ <<<"$(rgb_at 30 30)" &&
        [ "$r" -gt 90 ] && [ "$r" -gt $((b + 60)) ] && [ "$g" -gt $((b + 30)) ] && [ "$k" -lt 20 ]
}
# The intro's classroom: the wooden wall right of the projection screen, which is light.
classroom_shown() {
    snap && colour_at 760 470 140-200 90-140 30-90 && colour_at 400 300 200-255 200-255 200-255
}
# The red cross on top of the game's logo, which ends an intro that ran to its end.
logo_shown() {
    snap && colour_at 400 31 190-255 0-130 0-130
}
# The first label ("Sneezy Sniffer") over the cartoon, yellow.
callout_shown() {
    local r g b
    snap && read -r r g b <<<"$(rgb_at 311 43)" && [ "$r" -gt 190 ] && [ "$g" -gt 140 ] && [ "$b" -lt 120 ]
}
# The loading screen's bar, complete and golden from end to end, on its sky (the intro's
# classroom has a golden head where the bar's middle is).
loaded() {
    snap && colour_at 250 540 230-255 170-235 0-130 && colour_at 560 540 230-255 170-235 0-130 &&
        colour_at 100 520 150-225 200-245 235-255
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
    snap && awk -v m="$(e2e_pixels grey "$work/s.png" max 380x240+250+90)" 'BEGIN { exit !(m > 0.8) }'
}
click() { click_at "$@"; }
# Like wait_until, but bounded by the wall clock: true once the check holds, false when
# the seconds given have passed first.
# Usage: within <seconds> <command...>
within() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        nap 0.1
    done
}

# --- a first start: splash, intro, loading --------------------------------------------------
# The studio's splash stands less than a second, which a loaded machine's screenshots can
# miss, and so can the logo's second and a half at the intro's end: they and the intro's
# classroom stand ten seconds here, and still end by themselves.
FERROWNIB_TEST_INTRO_HOLD_MS=10000 start_window
wait_until 100 splash_shown || fail "no studio splash"
cp "$work/s.png" "$shots/intro-splash.png"
wait_until 400 callout_shown || fail "the intro's cartoon and its first label did not show"
cp "$work/s.png" "$shots/intro-cartoon.png"
# A skip would go straight to the loading screen, without the logo.
click 400 300
wait_until 600 logo_shown || fail "a click skipped the intro of a first run"
cp "$work/s.png" "$shots/intro-logo.png"
wait_until 400 loaded || fail "the intro did not hand over to the loading"
cp "$work/s.png" "$shots/intro-loaded.png"
stop_program "$pid"
pid=

# --- a second start with a player and the portal's splash on: skipped, then the credits -------
mkdir -p "$shared/profiles"
cp "$(dirname "$0")/fixtures/Anna.dat" "$shared/profiles/Anna.dat"
sed -i '/^PORTAL SPLASH=/d' "$ini"
printf '%s\r\n' 'PROFILE NAME=Anna' 'PORTAL SPLASH=1' >>"$ini"
# Held for two minutes unless cut short: twice as long as the script waits for a cut.
export FERROWNIB_TEST_INTRO_HOLD_MS=120000
start_window
wait_until 300 portal_shown || fail "no portal splash with the Portal Splash setting on"
cp "$work/s.png" "$shots/intro-portal.png"
click 400 300
within 60 splash_shown || fail "a click did not cut the portal's splash short for the studio's"
click 400 300
within 60 classroom_shown || fail "a click did not cut the splash short"
cp "$work/s.png" "$shots/intro-classroom.png"
click 400 300
# An intro that was not skipped shows its cartoon before the loading screen.
skipped() {
    loaded && return 0
    callout_shown && fail "a click did not skip the intro: its cartoon runs"
    return 1
}
within 60 skipped || fail "a click did not skip the intro"
# Any click on the loading screen continues to the title, but one made while its last
# step still runs is forgotten: clicked again (on the title's logo, which is no button)
# until it has gone.
not_loaded() { ! loaded; }
act_until 100 "click 400 150" not_loaded || fail "a click did not continue from the loading screen"
act_until 150 "click 720 128" options_shown || fail "the options did not open from the title's options tag"
# Any click on the credits leaves them, so the credits button is clicked once, on the
# options at full strength (a click into a fade only ends the fade).
options_at_full() { snap && colour_at 720 430 250-255 243-251 225-233; }
wait_until 100 options_at_full || fail "the options did not finish their fade-in"
click 605 411
wait_until 100 credits_shown || fail "the credits did not open from the options"
wait_until 300 credits_text_shown || fail "no credits rolled onto the screen"
cp "$work/s.png" "$shots/credits.png"
act_until 100 "click 120 250" options_shown || fail "a click did not return from the credits to the options"
echo "PASS: the splash, the intro mid-strip and its hand-over; a second start shows the portal's splash and skips the intro; the credits roll and return"
