#!/bin/bash
# The in-game menu in the real program: a level paused with Esc shows the panel over the
# darkened board; its options button leads to the options, whose OK returns to the level
# with the menu still open, and its instructions button to the how-to-play page, which a
# click closes the same way; resume takes the panel away and the level plays on; the
# "Menu" button opens it again, and save and exit writes the player's file and leaves the
# level for the office.
# Usage: e2e_menu.sh <program>
set -u
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"
private_user_folder "$work" 'FULL SCREEN=0' 'DRIVER=1' 'PROFILE NAME=Ada'
# Ada has played before; her file is dated long ago, so that the save shows.
mkdir -p "$shared/profiles"
cp "$(dirname "$0")/../flow/fixtures/Anna.dat" "$shared/profiles/Ada.dat"
touch -d '2001-01-01' "$shared/profiles/Ada.dat"
export FERROWNIB_LEVEL=11 FERROWNIB_SEED=4242

# The n-th "menu" line's button: "<x> <y>" of its middle.
menu_button() {
    grep -E '^menu ' "$work/out.txt" | sed -n "$1p" | tr ' ' '\n' | grep -A2 -x "$2" | sed -n '2,3p' | tr '\n' ' '
}
# At least the given number of "menu" lines: the menu has come to rest that often.
menus() { [ "$(grep -c '^menu ' "$work/out.txt")" -ge "$1" ]; }
# The mean brightness (0 to 255) of a box (x y w h) of the window as it is now.
brightness() {
    window_shot && e2e_pixels grey "$work/s.png" mean "${3}x${4}+${1}+${2}" | awk '{ print int(255 * $1) }'
}
# The panel's wooden frame at both sides of its buttons.
wood_at() {
    local r g b
    read -r r g b <<<"$(rgb_at "$1" "$2")" && [ "$r" -ge 140 ] && [ "$r" -le 185 ] && [ "$g" -ge 80 ] &&
        [ "$g" -le 125 ] && [ "$b" -ge 25 ] && [ "$b" -le 70 ]
}
panel_shown() { window_shot && wood_at 268 300 && wood_at 532 300; }
options_shown() {
    local r g b
    window_shot && read -r r g b <<<"$(rgb_at 640 430)" && [ "$r" -gt 220 ] && [ "$g" -gt 220 ] && [ "$b" -gt 180 ]
}

start_window
wait_line '^move ' 60 || fail "level $FERROWNIB_LEVEL did not start"
before=$(brightness 20 20 60 60)
window_shot && cp "$work/s.png" "$shots/menu-level.png"

# Esc pauses the level under the menu.
xdotool key --window "$win" Escape
wait_line '^menu ' 10 || fail "Esc opened no menu"
wait_until 50 panel_shown || fail "the menu's panel is not on the screen"
cp "$work/s.png" "$shots/menu-open.png"
after=$(brightness 20 20 60 60)
[ "$after" -lt $((before * 3 / 4)) ] || fail "the level is not darkened under the menu ($before -> $after)"
for b in resume options help saveandexit; do
    [ -n "$(menu_button 1 $b)" ] || fail "the menu offers no $b button: $(grep -E '^menu ' "$work/out.txt")"
done

# Options, and back with the menu still open.
read -r ox oy <<<"$(menu_button 1 options)"
click_at "$ox" "$oy"
wait_until 50 options_shown || fail "the options did not open from the menu"
cp "$work/s.png" "$shots/menu-options.png"
options_gone() { ! options_shown; }
act_until 100 "click_at 400 563" options_gone || fail "the options' OK did not lead back"
wait_until 50 menus 2 || fail "the menu was not open on the way back"
wait_until 50 panel_shown || fail "the panel is gone after the options"
cp "$work/s.png" "$shots/menu-back.png"

# The instructions, and back the same way.
read -r hx hy <<<"$(menu_button 2 help)"
click_at "$hx" "$hy"
page() { ! panel_shown && [ "$(brightness 20 20 60 60)" -ne "$after" ]; }
wait_until 50 page || fail "the instructions did not open from the menu"
# The page faded in: its green OK button and the first board's orange frame.
page_shown() { window_shot && colour_at 400 563 0-149 151-255 0-255 && colour_at 105 210 201-255 121-255 0-109; }
wait_until 100 page_shown || fail "the instructions page did not finish its fade-in"
cp "$work/s.png" "$shots/menu-instructions.png"
act_until 100 "click_at 400 300" menus 3 || fail "a click on the instructions did not lead back to the menu"
wait_until 50 panel_shown || fail "the panel is gone after the instructions"

# Resume: the panel goes and the level plays on (a move is clicked and scores).
read -r rx ry <<<"$(menu_button 3 resume)"
click_at "$rx" "$ry"
gone() { ! panel_shown && [ "$(brightness 20 20 60 60)" -ge $((before * 9 / 10)) ]; }
wait_until 50 gone || fail "resume did not take the menu away"
cp "$work/s.png" "$shots/menu-resumed.png"
read -r _ x1 y1 x2 y2 < <(grep -E '^move ' "$work/out.txt" | tail -1)
moves=$(grep -cE "^(move|bonus) " "$work/out.txt")
click_at "$x1" "$y1"
click_at "$x2" "$y2"
wait_line '^score ' 10 || fail "the level did not play on after resume"

# The "Menu" button opens it again once the board is at rest after the move (a new move
# is offered); save and exit writes the player's file and leaves.
at_rest_again() { [ "$(grep -cE "^(move|bonus) " "$work/out.txt")" -gt "$moves" ]; }
wait_until 100 at_rest_again || fail "the board did not come to rest after the move"
# (The level plays on a scratch copy of the player, never on the player's own file.)
rm -f "$shared/scratch/Ada.dat"
click_at 45 140
wait_until 50 menus 4 || fail "the Menu button opened no menu"
read -r sx sy <<<"$(menu_button 4 saveandexit)"
click_at "$sx" "$sy"
left() {
    ! panel_shown && [ -f "$shared/scratch/Ada.dat" ]
}
wait_until 100 left || fail "save and exit did not leave the level with the player's file written"
wait_line '^office ready' 30 || fail "save and exit did not lead to the office"
window_shot && cp "$work/s.png" "$shots/menu-left.png"
grep -q '^level end' "$work/out.txt" && fail "the abandoned level reported an end"
echo "PASS: a level paused with Esc, the options and the instructions visited and left, resumed, then saved and left"
