#!/bin/bash
# The real program on a level won at its first move (level 1 without its gunk, in a copy
# of the data set): after the outro the result's panel slides up over the dimmed board,
# its table is revealed, a click skips the reveal, and OK sends the panel away and fades
# to the screen after the level.
# Usage: e2e_result.sh <program>
set -u
. "$(dirname "$0")/../support/e2e_lib.sh"
built=$(dirname "$(readlink -f "$1")")
e2e_begin "$1" "$built/Data/text/gametext.txt"

# The program beside a copy of the data set (hard links; the changed layout is a new file).
case_dir=$work/case
mkdir -p "$case_dir"
cp -l "$(readlink -f "$1")" "$case_dir/ferrownib"
cp -al "$built/Data" "$case_dir/Data"
layout=$case_dir/Data/levels/layouts/level001.txt
sed -e 's/^Gunk Goal=.*/Gunk Goal=0\r/' -e '/^Active\/Gunk Cells:/,/^Crud Cells:/ s/2/1/g' "$layout" >"$work/level001.txt"
rm "$layout" && mv "$work/level001.txt" "$layout"
program=$case_dir/ferrownib

private_user_folder "$work" "DRIVER=1"
export FERROWNIB_LEVEL=1 FERROWNIB_SEED=4242
start_window
eval "$(xdotool getwindowgeometry --shell "$win")"

click_hint_ok 1 30 || fail "level 1 opened no hint scroll within 30 seconds"
wait_line '^move ' 30 || fail "no move offered within 30 seconds"
read -r _ x1 y1 x2 y2 < <(grep -E '^move ' "$work/out.txt" | head -1)
for p in "$x1 $y1" "$x2 $y2"; do
    set -- $p
    xdotool mousemove --window "$win" "$1" "$2"
    sleep 0.3
    xdotool click 1
    sleep 0.3
done
wait_line '^level end' 30 || fail "the level was not won"
wait_line '^result panel' 10 || fail "no result panel after the outro"
sleep 1
shot "$shots/result-reveal.png"

# The panel covers the middle of the dimmed board: its dark blue table area.
window_shot
read -r r g b < <(rgb_at $((WIDTH / 2)) $((HEIGHT * 300 / 600)))
echo "middle of the panel: $r $g $b"
[ "$b" -gt "$r" ] && [ "$b" -gt 40 ] || fail "no result panel in the middle of the window"

# A click skips the reveal: the table is complete at once and the OK button is offered.
xdotool mousemove --window "$win" $((WIDTH / 2)) $((HEIGHT / 6))
sleep 0.2
xdotool click 1
wait_line '^result [0-9]' 5 || fail "the click did not skip the reveal"
sleep 0.5
shot "$shots/result-table.png"
read -r _ ox oy < <(grep -E '^result [0-9]' "$work/out.txt" | head -1)

# OK sends the panel away and the level is left for the start screen.
xdotool mousemove --window "$win" "$ox" "$oy"
sleep 0.3
xdotool click 1
# Gone once the table's area no longer looks like the table.
convert "$shots/result-table.png" -crop 300x300+250+130 +repage "$work/table-area.png"
left() {
    shot "$work/now.png"
    convert "$work/now.png" -crop 300x300+250+130 +repage "$work/now-area.png"
    local changed
    changed=$(compare -metric AE -fuzz 10% "$work/table-area.png" "$work/now-area.png" null: 2>&1)
    [ "${changed%% *}" -gt 60000 ]
}
wait_until 50 left || fail "the panel stayed after OK"
sleep 1.5
shot "$shots/result-after.png"
running "$pid" || fail "the program ended after the result"
echo PASS
