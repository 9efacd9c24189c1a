#!/bin/bash
# The calendar in the real window, opened by the developer entry on 29 January with slow
# steps: the cursor walks over January's last days, the page turns to February and the
# cursor walks on toward the patient day on the 4th; a click jumps there and leaves, and
# the player's file holds the new date. Screenshots go to e2e-shots/ (calendar-*).
# Usage: e2e_calendar.sh <program>
set -u
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/graphics/Calendar/calendar_2.png"
private_user_folder "$work" 'FULL SCREEN=0' 'DRIVER=1' 'PROFILE NAME=Ada'
# Ada is made as a new player is, through the title's name prompt.
make_new_player Ada "$shared/profiles/Ada.dat"
mkdir -p "$shared/profiles"
# What the developer entry opens plays on a scratch copy of the player, never on the
# player's own file.
profile="$shared/scratch/Ada.dat"
# The player's date: the payload's first 32-bit value, behind the 440 bytes of the header.
saved_date() { od -An -t d4 -j 440 -N 4 "$profile" 2>/dev/null | tr -d ' '; }
saved_is() { [ "$(saved_date)" = "$1" ]; }
# Each step lasts 10 s (the longest), so that the screenshots surely fall between two days
# however loaded the machine is.
FERROWNIB_TEST_SHOW=calendar FERROWNIB_TEST_CALENDAR_DAY=29 FERROWNIB_TEST_CALENDAR_STEP_MS=10000 start_window
xdotool mousemove --window "$win" 20 590 2>/dev/null
# The cursor somewhere on a row of the page: the top of its red rim, 14 pixels above the
# cell's middle and running some 20 pixels right from just left of it, at one of the
# points 10 pixels apart along the row, clear of the red numbers of Sundays (cells of row n
# centred at y 332 + 45n).
on_row() {
    local y=$((332 + 45 * $1 - 14)) x
    window_shot || return 1
    for x in $(seq 215 10 575); do colour_at "$x" "$y" 180-255 0-90 0-90 && return 0; done
    return 1
}
# January's picture is a snowy blue, February's pink.
wait_line '^calendar page 1$' 60 || fail "January's page did not show"
wait_until 100 on_row 4 || fail "no cursor on January's fifth row"
colour_at 152 47 100-200 150-220 200-255 || fail "January's page is not shown"
cp "$work/s.png" "$shots/calendar-january.png"

wait_line '^calendar page 2$' 60 || fail "the page did not turn to February"
feb() { window_shot && colour_at 152 47 200-255 130-220 170-240; }
wait_until 100 feb || fail "February's page is not shown"
# A shot while the cursor is still on its way to the 4th (nothing has landed yet).
wait_until 100 on_row 0 || fail "no cursor on February's first row"
grep -q '^calendar arrived' "$work/out.txt" && fail "the cursor landed before the shot"
cp "$work/s.png" "$shots/calendar-walk.png"
# Nib's face on the patient day, 4 February (cell 3, centre 392, 332): skin.
colour_at 407 342 220-255 170-230 130-200 || fail "no patient mark on 4 February"

# A click anywhere jumps to the 4th and leaves; the file holds day 35.
leaving() { grep -q '^calendar leaves for the ' "$work/out.txt"; }
act_until 200 'click_at 400 420' leaving || fail "the click did not leave the calendar"
grep -q '^calendar arrived' "$work/out.txt" && fail "the walk went on after the click"
wait_until 50 saved_is 35 || fail "the file holds day $(saved_date)"
echo "PASS: the calendar walks, turns its page, and a click jumps to the target and saves it"
