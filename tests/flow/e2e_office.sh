#!/bin/bash
# The office in the real program: a new player's office slides in, the first disease is
# scanned and its hot spots show, a click on level 1's hot spot leads through the
# how-to-play page (the player's first level) into the level, which is won at its first
# move (level 1 without its gunk, in a copy of the data set); its result sends the player
# back to the office, where the won level's hot spot pops. Screenshots go to e2e-shots/.
# Usage: e2e_office.sh <program>
set -u
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"
winnable_level_one "$1"

private_user_folder "$work" 'FULL SCREEN=0' 'DRIVER=1' 'PROFILE NAME=Ada'
mkdir -p "$shared/profiles"
# What the developer entry opens plays on a scratch copy of the player, never on the
# player's own file.
profile="$shared/scratch/Ada.dat"
aside() { xdotool mousemove --window "$win" 20 590 2>/dev/null; }
# The line of scripts the office prints: "office <what> <x> <y>", the n-th one.
office_at() { grep -E "^office $1 " "$work/out.txt" | sed -n "${2:-1}p" | awk '{print $(NF-1), $NF}'; }
# The first disease's state in the player's file (behind the 440 bytes of the header and
# the payload's first 12 bytes).
state0() { od -An -t d4 -j $((440 + 12)) -N 4 "$profile" 2>/dev/null | tr -d ' '; }

# Ada is made as a new player is, through the title's name prompt.
make_new_player Ada "$shared/profiles/Ada.dat"
export FERROWNIB_TEST_SHOW=office FERROWNIB_SEED=4242
start_window
eval "$(xdotool getwindowgeometry --shell "$win")"
aside
wait_line '^office ready ' 60 || fail "the office did not open its scanner on a disease to scan"
grep -qE '^office scan ' "$work/out.txt" || fail "the office offered no scan"
window_shot && cp "$work/s.png" "$shots/office-open.png"
read -r sx sy <<<"$(office_at scan)"
click_at "$sx" "$sy"
aside
# The scan under way: the scanner's screen is no longer as it was.
wait_until 50 picture_changed "$shots/office-open.png" 1000 260x480+330+70 || fail "the scan did not start"
cp "$work/s.png" "$shots/office-scanning.png"
wait_line '^office hotspot 1 ' 30 || fail "the scan revealed no hot spot of level 1"
window_shot && cp "$work/s.png" "$shots/office-scanned.png"

# Level 1's hot spot, the pointer over it first to show its name.
read -r hx hy <<<"$(office_at 'hotspot 1')"
xdotool mousemove --window "$win" "$hx" "$hy"
# Its name comes up on a dark plate beside it, clear of the other spots: with level 3's
# spot just above it and level 5's just below, at its right.
named() { picture_changed "$shots/office-scanned.png" 300 "80x20+$((hx + 24))+$((hy - 10))"; }
wait_until 50 named || fail "the hot spot did not show its name beside it"
cp "$work/s.png" "$shots/office-hotspot.png"
# (The pointer stands over the left of level 5's spot: its right half is looked at.)
for n in 3 5; do
    read -r ox oy <<<"$(office_at "hotspot $n")"
    picture_changed "$shots/office-scanned.png" 20 "8x12+$((ox + 4))+$((oy - 6))" &&
        fail "the name covers the spot of level $n"
done
cp "$work/s.png" "$shots/office-hotspot.png"
xdotool click 1
# The click saves the player; the game takes it in its next tick, which on a loaded
# machine may come well after xdotool has returned.
saved_scanned() { [ "$(state0)" = 2 ]; }
wait_until 100 saved_scanned || fail "the scanned disease was not saved as scanned"

# The player's first level: the how-to-play page comes first (its green button and its
# dark blue panel); a click leads on.
page_shown() { window_shot && colour_at 400 563 23-103 151-231 39-119 && colour_at 30 300 0-70 10-90 80-160; }
wait_until 100 page_shown || fail "the hot spot did not open the how-to-play page"
grep -qE '^move ' "$work/out.txt" && fail "the level began without the how-to-play page"
cp "$work/s.png" "$shots/office-instructions.png"
# The page takes a click once it has faded in: click until the level has begun, but only
# while the page shows. Any click closes a hint scroll at rest, so a click that came after
# the page had gone could close level 1's hint before the script saw it.
level_begun() { grep -qE '^(hint|move) ' "$work/out.txt"; }
act_until 300 'page_shown && click_at 60 560' level_begun || { window_shot && cp "$work/s.png" "$shots/office-stuck.png"; fail "the how-to-play page did not lead on to the level"; }
click_hint_ok 1 30 || fail "level 1 opened no hint scroll within 30 seconds"
wait_line '^move ' 30 || fail "no move offered within 30 seconds"
read -r _ x1 y1 x2 y2 < <(grep -E '^move ' "$work/out.txt" | head -1)
click_at "$x1" "$y1"
click_at "$x2" "$y2"
wait_line '^level end' 30 || fail "the level was not won"
wait_line '^result panel' 30 || fail "no result panel after the level"
# The panel is in place: a click skips a reveal that has not ended by itself.
wait_line '^result [0-9]' 30 || click_at 400 100
wait_line '^result [0-9]' 20 || fail "the result offered no OK"
shot "$shots/office-result.png"
read -r _ ox oy < <(grep -E '^result [0-9]' "$work/out.txt" | head -1)
readies=$(grep -cE '^office ready' "$work/out.txt")
click_at "$ox" "$oy"
aside

# Back in the office: the won level's hot spot has popped, level 2's is still there.
back() { [ "$(grep -cE '^office ready' "$work/out.txt")" -gt "$readies" ]; }
wait_until 200 back || fail "the result did not lead back to the office"
window_shot && cp "$work/s.png" "$shots/office-again.png"
tail -n 20 "$work/out.txt" | grep -qE '^office hotspot 1 ' && fail "the won level's hot spot is still offered"
tail -n 20 "$work/out.txt" | grep -qE '^office hotspot 2 ' || fail "level 2's hot spot is gone"
running "$pid" || fail "the program ended in the office"
echo "PASS: the office scanned, a hot spot played its level through the how-to-play page, and the result came back to the office"
