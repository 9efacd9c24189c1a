#!/bin/bash
# The shop in the real program, opened by the developer entry before the calendar leads
# to it: the first visit brings the syringe, a click on its package shows its description
# and price, "Buy" sells it (the player's file holds the purchase before the shop is
# left), and "Done" leaves for the calendar. Screenshots go to e2e-shots/.
# Usage: e2e_shop.sh <program>
set -u
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/graphics/briefcase/briefcase.png"
private_user_folder "$work" 'FULL SCREEN=0' 'DRIVER=1' 'PROFILE NAME=Ada'
# Ada is made as a new player is, through the title's name prompt.
make_new_player Ada "$shared/profiles/Ada.dat"
mkdir -p "$shared/profiles"
# What the developer entry opens plays on a scratch copy of the player, never on the
# player's own file.
profile="$shared/scratch/Ada.dat"

# A 32-bit value of the player's payload (behind the 440 bytes of the header): the cash
# at 11764, the syringe's owned flag at 11616, the salesman's visits at 11752.
field() { od -An -t d4 -j $((440 + $1)) -N 4 "$profile" | tr -d ' '; }
place() { grep -E "^$1 " "$work/out.txt" | head -1 | cut -d' ' -f3-; }

FERROWNIB_TEST_SHOW=shop FERROWNIB_TEST_DAY=6 FERROWNIB_TEST_CASH=600 start_window
xdotool mousemove --window "$win" 780 300 2>/dev/null
wait_line '^shop ready' 60 || fail "the shop did not come to rest"
read -r px py <<<"$(place 'package 0')"
read -r bx by <<<"$(place 'button buy')"
read -r ox oy <<<"$(place 'button ok')"
[ -n "${px:-}" ] && [ -n "${bx:-}" ] && [ -n "${ox:-}" ] || fail "the shop did not say where its parts are"
[ "$(field 11752)" = 1 ] || fail "the visit was not kept: visits $(field 11752)"

window_shot && cp "$work/s.png" "$shots/shop-visit.png"
# The speech bubble is white beside the salesman; the case's foam is blue.
colour_at 642 240 235-255 235-255 235-255 || fail "no speech bubble"
colour_at 560 480 30-140 40-160 90-220 || fail "no briefcase"
# Until a package is clicked, "Buy" is not shown.
before=$(rgb_at "$bx" "$by")

xdotool mousemove --window "$win" "$px" "$py" click 1
chosen() { window_shot && [ "$(rgb_at "$bx" "$by")" != "$before" ]; }
wait_until 50 chosen || fail "the package's description did not show"
cp "$work/s.png" "$shots/shop-package.png"

xdotool mousemove --window "$win" "$bx" "$by" click 1
bought() { [ "$(field 11764)" = 100 ] && [ "$(field 11616)" = 1 ]; }
wait_until 50 bought || fail "the purchase is not in the player's file: cash $(field 11764)"
xdotool mousemove --window "$win" 780 300 2>/dev/null
# The package is gone from the case.
sold_out() { picture_changed "$shots/shop-package.png" 300 "80x80+$((px - 40))+$((py - 40))"; }
wait_until 50 sold_out || fail "the bought package is still in the case"
cp "$work/s.png" "$shots/shop-sold-out.png"

window_shot || fail "no screenshot of the shop"
shop_corner=$(rgb_at 20 20)
xdotool mousemove --window "$win" "$ox" "$oy" click 1
# Done leads on to the calendar: the shop's corner is gone for good once the fade is over.
left_shop() { window_shot && [ "$(rgb_at 20 20)" != "$shop_corner" ]; }
wait_until 100 left_shop || fail "Done did not leave the shop"
# Once the calendar stands with its green OK, the shop is surely over.
calendar_up() { window_shot && colour_at 400 568 23-103 151-231 39-119; }
wait_until 100 calendar_up || fail "Done did not lead on to the calendar"
left_shop || fail "the shop came back after Done"
window_shot && cp "$work/s.png" "$shots/shop-left.png"
stop_program "$pid"
pid=
[ "$(field 11764)" = 100 ] || fail "leaving changed the cash"
echo "PASS: the visit delivers the syringe, a click shows it, Buy sells it into the player's file, Done leaves"
