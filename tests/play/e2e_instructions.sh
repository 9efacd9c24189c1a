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
# How many pixels of a box (w x h + x + y) differ between two pictures.
differ() {
    convert "$1" -crop "$3" +repage "$work/d1.png"
    convert "$2" -crop "$3" +repage "$work/d2.png"
    local n
    n=$(compare -metric AE -fuzz 10% "$work/d1.png" "$work/d2.png" null: 2>&1)
    echo "${n%% *}"
}

start_window
wait_until 300 page_shown || fail "the instructions page did not show"
grep -qE '^move ' "$work/out.txt" && fail "the level began under the page"

# A whole 4-second cycle, a picture every fifth of a second.
for i in $(seq -w 0 20); do
    window_shot && cp "$work/s.png" "$work/cycle-$i.png"
    sleep 0.2
done
cp "$work/cycle-00.png" "$shots/instructions.png"
# The one of the cycle with the most going on in the first board, after the swap.
best=0 most=-1
for i in $(seq -w 1 20); do
    n=$(differ "$work/cycle-00.png" "$work/cycle-$i.png" 160x110+102+150)
    [ "$n" -gt "$most" ] && most=$n best=$i
done
cp "$work/cycle-$best.png" "$shots/instructions-moving.png"
echo "the first board changed by $most pixels over the cycle"
[ "$most" -gt 1500 ] || fail "the demonstrations do not move"
# The texts stand under their boards, yellow on the dark panels.
for spot in "182 282" "570 282" "229 490" "605 490"; do
    set -- $spot
    yellow=$(convert "$work/cycle-00.png" -crop "180x40+$(($1 - 90))+$(($2 - 20))" +repage -fuzz 25% \
        -fill black +opaque '#ffff00' -fill white -opaque '#ffff00' -format '%[fx:int(mean*7200)]' info:)
    [ "$yellow" -gt 150 ] || fail "no text under the board at $1,$2 ($yellow yellow pixels)"
done

# A click anywhere, off the button too, leads on to the level.
xdotool mousemove --window "$win" 60 560 click 1
wait_line '^move ' 30 || fail "the level did not begin after the click"
window_shot && cp "$work/s.png" "$shots/instructions-level.png"
page_shown && fail "the page is still shown"
echo "PASS: the instructions page plays its demonstrations and a click leads on to the level"
