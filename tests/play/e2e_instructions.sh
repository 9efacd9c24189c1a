#!/bin/bash
# The how-to-play page in the real program, shown before a level as the office shows it:
# the four demonstrations play (the pictures of a whole cycle are kept), and a click off
# the OK button leads on to the level.
# Usage: e2e_instructions.sh <program>
set -u
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"
private_user_folder "$work" 'FULL SCREEN=0' 'DRIVER=1'
export FERROWNIB_LEVEL=11 FERROWNIB_SEED=4242 FERROWNIB_TEST_INSTRUCTIONS=1

# The OK button is green and the first board's frame orange.
page_shown() {
    local r g b
    window_shot || return 1
    read -r r g b <<<"$(rgb_at 400 563)"
    [ "$g" -gt 150 ] && [ "$r" -lt 150 ] || return 1
    read -r r g b <<<"$(rgb_at 105 210)"
    [ "$r" -gt 200 ] && [ "$g" -gt 120 ] && [ "$b" -lt 110 ]
}

start_window
wait_until 300 page_shown || fail "the instructions page did not show"
grep -qE '^move ' "$work/out.txt" && fail "the level began under the page"

cp "$work/s.png" "$work/cycle-00.png"
cp "$work/cycle-00.png" "$shots/instructions.png"
# The demonstrations play: the first board, after its swap, differs from how it began.
moving() { picture_changed "$work/cycle-00.png" 1500 160x110+102+150; }
wait_until 100 moving || fail "the demonstrations do not move"
cp "$work/s.png" "$shots/instructions-moving.png"
# The texts stand under their boards, yellow on the dark panels.
for spot in "182 282" "570 282" "229 490" "605 490"; do
    set -- $spot
    yellow=$(convert "$work/cycle-00.png" -crop "180x40+$(($1 - 90))+$(($2 - 20))" +repage -fuzz 25% \
        -fill black +opaque '#ffff00' -fill white -opaque '#ffff00' -format '%[fx:int(mean*7200)]' info:)
    [ "$yellow" -gt 150 ] || fail "no text under the board at $1,$2 ($yellow yellow pixels)"
done

# A click anywhere, off the button too, leads on to the level; again while the page shows.
begun() { grep -qE '^move ' "$work/out.txt"; }
act_until 300 'page_shown && click_at 60 560' begun || fail "the level did not begin after the click"
window_shot && cp "$work/s.png" "$shots/instructions-level.png"
page_shown && fail "the page is still shown"
echo "PASS: the instructions page plays its demonstrations and a click leads on to the level"
