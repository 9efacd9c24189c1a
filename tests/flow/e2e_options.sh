#!/bin/bash
# The options in the real program: opened from the title, the music slider dragged
# with the mouse, OK back to the title with the new volume written; then the sound
# slider dragged and the program closed while the options are shown, which keeps it too.
# Usage: e2e_options.sh <program>
set -u
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"
private_user_folder "$work" 'FULL SCREEN=0' 'DRIVER=1' 'MUSIC VOLUME=70' 'SOUND VOLUME=60'
ini="$shared/ferrownib.ini"

win=
start() { start_window; }
snap() { window_shot; }
# The options card is cream where the title shows its teal wainscot.
options_shown() {
    local r g b
    snap && read -r r g b <<<"$(rgb_at 640 430)" && [ "$r" -gt 220 ] && [ "$g" -gt 220 ] && [ "$b" -gt 180 ]
}
setting() { tr -d '\r' <"$ini" | sed -n "s/^$1=//p"; }
# Clicks through the loading screen to the title, and there on the options tag.
titled() {
    running "$pid" || fail "the program ended by itself"
    snap && title_shown
}
open_options() {
    act_until 600 "click_at 400 500" titled || fail "no title after the loading screen"
    act_until 150 "click_at 720 128" options_shown
}
# Button 1 held on a slider (x 610, 170 wide, active from 620 to 770) from one x to another.
# The slider follows the pointer while the button is held, so the button is let go only
# once the window shows the knob moved and at rest: the game has taken the last move.
drag() {
    local box="180x40+605+$(($1 - 20))"
    snap && cp "$work/s.png" "$work/drag-before.png"
    xdotool mousemove --window "$win" "$2" "$1" mousedown 1
    for x in $(seq "$2" -10 "$3"); do
        xdotool mousemove --window "$win" "$x" "$1"
    done
    dragged() { picture_changed "$work/drag-before.png" 20 "$box" && window_still 0 "$box"; }
    wait_until 50 dragged || fail "the slider at $1 did not follow the pointer"
    xdotool mouseup 1
}

# A player exists, so no name is asked.
mkdir -p "$shared/profiles"
cp "$(dirname "$0")/fixtures/Anna.dat" "$shared/profiles/Anna.dat"
printf '%s\r\n' 'PROFILE NAME=Anna' >>"$ini"
start
open_options || fail "the options did not open from the title"
cp "$work/s.png" "$shots/options-open.png"
drag 190 720 650
snap && cp "$work/s.png" "$shots/options-music-dragged.png"
[ "$(setting 'MUSIC VOLUME')" = 70 ] || fail "the settings were written while the options are shown"
# Buttons take no clicks while a screen fades in: clicked until the change shows.
back() { ! options_shown && [ "$(setting 'MUSIC VOLUME')" = 20 ]; }
act_until 100 'options_shown && click_at 400 563' back || fail "OK did not lead back with music at 20 (now $(setting 'MUSIC VOLUME'))"
cp "$work/s.png" "$shots/options-back.png"

# Closing the program while the options are shown keeps what was changed.
act_until 100 "click_at 720 128" options_shown || fail "the options did not open again"
drag 243 700 680
stop_program "$pid"
pid=
[ "$(setting 'SOUND VOLUME')" = 40 ] || fail "closing lost the sound volume (now $(setting 'SOUND VOLUME'))"
[ "$(setting 'MUSIC VOLUME')" = 20 ] || fail "closing lost the music volume"
echo "PASS: the options' sliders dragged in the window are saved through OK and on closing"
