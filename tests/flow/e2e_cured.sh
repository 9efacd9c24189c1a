#!/bin/bash
# What a cured disease brings, in the real program, opened by the developer entry before
# the office exists: the bill (its cure's bonus paid into the player's file once), the
# unlock dialog with the next disease's name, the final dialog, and the finale on the hill
# up to its closed iris and back to the title. Screenshots go to e2e-shots/.
# Usage: e2e_cured.sh <program>
set -u
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"
private_user_folder "$work" 'FULL SCREEN=0' 'DRIVER=1' 'PROFILE NAME=Ada'
mkdir -p "$shared/profiles"
profile="$shared/profiles/Ada.dat"

win=
snap() { window_shot; }
# The settings name Ada, who has no file yet: the title asks for her first.
make_new_player ada "$profile"
# What the developer entry opens plays on a scratch copy of the player, never on the
# player's own file.
profile="$shared/scratch/Ada.dat"
# The player's cash: the payload's 32-bit value at 11764, behind the 440 bytes of the header.
cash() { od -An -t d4 -j $((440 + 11764)) -N 4 "$profile" | tr -d ' '; }
# Starts the program on the entry given and waits for the dialog at rest: $okx, $oky.
# The game draws its pointer where the mouse is: out of the way in a corner.
aside() { xdotool mousemove --window "$win" 20 580 2>/dev/null; }
open_dialog() {
    FERROWNIB_TEST_SHOW=$1 start_window
    aside
    wait_line '^dialog ' 60 || fail "the $1 dialog did not come to rest"
    set -- $(grep -E '^dialog ' "$work/out.txt" | head -1)
    okx=$2 oky=$3
}
close_dialog() {
    xdotool mousemove --window "$win" "$okx" "$oky" click 1
    stop_program "$pid"
    pid=
}

# The bill: the first disease's five levels won by the entry (cash 120 + 155 + 190 + 225 +
# 260 = 950) and the cure's bonus of 1000.
open_dialog bill
cash_before_close=$(cash)
# The paper is cream, the total's row dark red on it. (The line comes with the tick that
# brings the dialog to rest; the window shows it once that tick is drawn.)
bill_shown() { snap && colour_at 230 440 230-255 220-255 190-255; }
wait_until 50 bill_shown || fail "no bill in the window"
cp "$work/s.png" "$shots/cured-bill.png"
[ "$cash_before_close" = 1950 ] || fail "the file holds cash $cash_before_close"
close_dialog
[ "$(cash)" = "$cash_before_close" ] || fail "the bonus was paid again on closing"
# Shown again (the game killed and back): the cure is recorded, nothing is paid twice.
open_dialog bill
[ "$(cash)" = $((1950 + 950)) ] ||
    fail "a second bill paid the bonus again: cash $(cash)"
close_dialog

# The unlock dialog: the next disease's name thumps on half a second after it opens.
open_dialog unlocked
named() { snap && colour_at 400 345 100-200 0-60 0-60 || colour_at 380 352 100-200 0-60 0-60 ||
    colour_at 420 352 100-200 0-60 0-60; }
wait_until 30 named || fail "the unlocked disease's name did not show"
cp "$work/s.png" "$shots/cured-unlocked.png"
close_dialog

open_dialog gameend
snap && cp "$work/s.png" "$shots/cured-gameend.png"
close_dialog

# The finale: the sky and the hill while Nib jumps, then black once the iris has closed.
FERROWNIB_TEST_SHOW=finale start_window
aside
scene() { snap && colour_at 300 60 60-200 150-230 200-255; }
wait_until 100 scene || fail "the finale's sky did not show"
# Nib on the move: the scene is no longer as it came in.
cp "$work/s.png" "$work/scene.png"
wait_until 100 picture_changed "$work/scene.png" 300 || fail "the finale stands still"
cp "$work/s.png" "$shots/cured-finale-scene.png"
# The iris closing: the corner black, the middle still showing the scene (or already black
# too, when a loaded machine looks only after the iris has closed).
mask() { snap && colour_at 20 20 0-10 0-10 0-10; }
wait_until 100 mask || fail "the mask did not come"
cp "$work/s.png" "$shots/cured-finale-mask.png"
black() { snap && colour_at 486 149 0-10 0-10 0-10 && colour_at 300 300 0-10 0-10 0-10; }
wait_until 100 black || fail "the iris did not close"
cp "$work/s.png" "$shots/cured-finale-black.png"
# Any click leaves for the title.
titled() { snap && title_shown; }
act_until 100 'click_at 200 200' titled || fail "a click did not lead to the title"
cp "$work/s.png" "$shots/cured-finale-left.png"
echo "PASS: the bill pays once, the unlock and final dialogs show, the finale closes its iris and leaves"
