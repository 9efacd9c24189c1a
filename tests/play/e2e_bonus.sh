#!/bin/bash
# The real program on level 18 with a cross bomb on its board: clicked with the mouse, it
# sends fireballs along its row and column, which a screenshot taken while they fly shows
# as bright new colour along both lines (the picture lands in e2e-shots/bonus-*.png), and
# the bomb is spent.
# Usage: e2e_bonus.sh <program>
set -u
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"

private_user_folder "$work" 'FULL SCREEN=0' 'DRIVER=1'
export FERROWNIB_LEVEL=18 FERROWNIB_SEED=4242 FERROWNIB_TEST_BONUS=32

"$program" >"$work/out.txt" 2>&1 &
pid=$!


wait_line '^bonus ' 90 || fail "no bonus line within 90 seconds"
read -r _ bx by type < <(grep -E '^bonus ' "$work/out.txt" | head -1)
[ "$type" = 32 ] || fail "the bonus item on the board is of type $type, not the cross bomb"
echo "cross bomb at (window) $bx,$by"

win=$(xdotool search --name "Ferrow Nib" | head -1)
[ -n "$win" ] || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$win")"
larger() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# Every line the developer entry has printed so far: the board's rests before the click.
rests_before=$(grep -c '^move ' "$work/out.txt")

xdotool mousemove --window "$win" "$bx" "$by"
shot "$shots/bonus-before.png"
xdotool click 1
# The fireballs and their trails: bright new colour along the bomb's row and column, seen
# in the first screenshots after the click (they fly 3 pixels a tick).
changed=0
flying() {
    shot "$shots/bonus-fireballs.png" || return 1
    changed=$(compare -metric AE -fuzz 15% "$shots/bonus-before.png" "$shots/bonus-fireballs.png" null: 2>&1)
    larger "${changed%% *}" 3000
}
wait_until 30 flying || fail "the click on the bomb changed nothing to see: $changed pixels"
echo "pixels changed: $changed"
# The bomb is spent: once the board has come to rest again it no longer reports it. (Whether
# the pieces it burnt leave a scoring run depends on what falls in, so no score is awaited.)
settled() { [ "$(grep -c '^move ' "$work/out.txt")" -gt "$rests_before" ]; }
wait_until 300 settled || fail "the board did not come to rest after the bomb"
[ "$(grep -cFx "bonus $bx $by $type" "$work/out.txt")" = 1 ] || fail "the cross bomb still lies on the board"
kill -0 "$pid" 2>/dev/null || fail "the program ended after the click"
echo PASS
