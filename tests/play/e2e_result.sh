#!/bin/bash
# The real program on a level won at its first move (level 1 without its gunk, in a copy
# of the data set) by a new player: after the outro the result's panel slides up over the
# dimmed board, its table is revealed, a click skips the reveal, and OK sends the panel
# away and fades to the office; the win is in the player's file and the
# best scores.
# Usage: e2e_result.sh <program>
set -u
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"
winnable_level_one "$1"

private_user_folder "$work" "FULL SCREEN=0" "DRIVER=1"
profile="$shared/profiles/Ada.dat"

# A first start makes the player Ada (name, then the relaxed mode), who then plays level 1.
make_new_player ada "$profile"
cp "$profile" "$work/before.dat"
# What the developer entry opens plays on a scratch copy of the player, never on the
# player's own file.
profile="$shared/scratch/Ada.dat"

export FERROWNIB_LEVEL=1 FERROWNIB_SEED=4242
start_window
eval "$(xdotool getwindowgeometry --shell "$win")"

click_hint_ok 1 30 || fail "level 1 opened no hint scroll within 30 seconds"
wait_line '^move ' 30 || fail "no move offered within 30 seconds"
read -r _ x1 y1 x2 y2 < <(grep -E '^move ' "$work/out.txt" | head -1)
click_at "$x1" "$y1"
click_at "$x2" "$y2"
wait_line '^level end' 30 || fail "the level was not won"
wait_line '^result panel' 10 || fail "no result panel after the outro"
shot "$shots/result-reveal.png"

# The panel covers the middle of the dimmed board: its dark blue table area.
window_shot
read -r r g b < <(rgb_at $((WIDTH / 2)) $((HEIGHT * 300 / 600)))
echo "middle of the panel: $r $g $b"
[ "$b" -gt "$r" ] && [ "$b" -gt 40 ] || fail "no result panel in the middle of the window"

# A click skips the reveal: the table is complete at once and the OK button is offered.
click_at $((WIDTH / 2)) $((HEIGHT / 6))
wait_line '^result [0-9]' 5 || fail "the click did not skip the reveal"
shot "$shots/result-table.png"
read -r _ ox oy < <(grep -E '^result [0-9]' "$work/out.txt" | head -1)

# OK sends the panel away and the level is left for the office.
click_at "$ox" "$oy"
wait_line '^office ready' 20 || { window_shot && cp "$work/s.png" "$shots/result-stayed.png"; fail "the level was not left for the office after OK"; }
shot "$shots/result-after.png"
running "$pid" || fail "the program ended after the result"

# The win is Ada's: level 1's record (after the profile's header and the payload's first
# 416 bytes, 16 bytes a level from level 0) and the level's best score under her name.
int_at() { od -An -td4 -j "$2" -N4 "$1" | tr -d ' '; }
record=$((440 + 416 + 16))
[ "$(int_at "$work/before.dat" "$record")" = 0 ] || fail "level 1 was won before"
[ "$(int_at "$profile" "$record")" = 1 ] || fail "level 1 is not recorded as won in Ada's file"
# The last score line is the level's score with the result's bonuses, the one before it the play's.
scores=($(grep -E '^score ' "$work/out.txt" | cut -d' ' -f2))
played=${scores[${#scores[@]} - 2]} final=${scores[${#scores[@]} - 1]}
[ "$final" -gt "$played" ] || fail "the result added no bonus to $played"
[ "$(int_at "$profile" $((record + 8)))" = "$final" ] || fail "the recorded score is not $final"
best="$shared/BestLevel.dat"
[ "$(int_at "$best" 0)" = "$(int_at "$profile" $((record + 8)))" ] || fail "the best score is not the win's"
[ "$(int_at "$best" 4)" = 3 ] && [ "$(dd if="$best" bs=1 skip=8 count=3 2>/dev/null)" = Ada ] ||
    fail "the best score is not under Ada's name"
echo PASS
