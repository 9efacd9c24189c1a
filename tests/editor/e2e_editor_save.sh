#!/bin/bash
# Saving in the level editor of the real designer program: a new player is made through the
# title's name prompt, and on the next start Ctrl+E on the title that greets her opens the
# editor; a few cells are painted by clicks, F2 checks the level (its warning closed),
# the save prompt takes a name and the layout lands in the data set's layouts folder; a
# second save under that name asks before it replaces the file, and No keeps it. The layout
# is loaded back under its name in other letters and test-played, and the in-game menu's
# Save and Exit leads back to the editor with the player's file untouched.
# Usage: e2e_editor_save.sh <designer program>
set -u
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"
private_user_folder "$work" 'FULL SCREEN=0' 'DRIVER=1'
profile="$shared/profiles/Ada.dat"
export FERROWNIB_SEED=27

# A copy of the program beside a data set of links, with a layouts folder of its own, so
# the layouts saved here stay out of the build's data set.
# The data folder may itself be a link (the designer build uses the ci build's).
data=$(readlink -f "$(dirname "$program")/Data")
mkdir -p "$work/game/Data"
cp "$program" "$work/game/"
cp -rs "$data/." "$work/game/Data/"
layouts="$work/game/Data/levels/layouts"
[ -d "$layouts" ] && [ ! -L "$layouts" ] || fail "the copy's layouts folder is not its own"
rm -f "$layouts/"* && cp -L "$data/levels/layouts/"* "$layouts/"
program="$work/game/$(basename "$program")"

click() {
    xdotool mousemove --window "$win" "$1" "$2"
    sleep 0.2
    xdotool click 1
    sleep 0.2
}
key() { xdotool key --window "$win" "$1" && sleep 0.4; }
cell() { echo $((80 + 48 * $1 + 24)) $((72 + 48 * $2 + 24)); }
# The editor's side panel has a white outline where the title has its teal wall.
editor_shown() { window_shot && read -r r g b <<<"$(rgb_at 16 100)" && [ $((r + g + b)) -gt 600 ]; }
# A dialog over the editor: the window differs from the picture of the editor given by
# more than its pointer.
dialog_over() {
    window_shot || return 1
    local n
    n=$(compare -metric AE "$work/s.png" "$1" null: 2>&1 | cut -d' ' -f1)
    [ "${n%.*}" -gt 2000 ] 2>/dev/null
}

make_new_player Ada "$profile"
start_window
# Through the intro and the loading screen's "click to continue" to the title that greets
# Ada; a click only while the title is not there yet, so none lands on one of its signs.
on_title() {
    window_shot || return 1
    title_shown && return 0
    xdotool mousemove --window "$win" 400 500 click 1 2>/dev/null
    return 1
}
wait_until 600 on_title || fail "no title for the returning player"
sleep 0.5
window_shot && cp "$work/s.png" "$shots/editor-save-title.png"
title_shown || fail "the title did not stay"
# Ctrl held over a few frames, as a hand holds it, with E pressed in between.
xdotool keydown --window "$win" ctrl && sleep 0.2 && xdotool key --window "$win" e && sleep 0.2
xdotool keyup --window "$win" ctrl
wait_until 100 editor_shown || fail "Ctrl+E on the title did not open the editor"
sleep 0.5
window_shot && cp "$work/s.png" "$shots/editor-save-open.png"

for c in "4 3" "5 3" "6 3" "7 3" "4 4" "5 4" "6 4" "7 4"; do click $(cell $c); done
sleep 0.3
window_shot && cp "$work/s.png" "$shots/editor-save-painted.png"
cp "$work/s.png" "$work/painted.png"

# F2: the checks warn of the missing bonuses; closed, the warning opens the save prompt.
key F2
wait_until 30 dialog_over "$work/painted.png" || fail "F2 showed no warning"
window_shot && cp "$work/s.png" "$shots/editor-save-warning.png"
key Escape
sleep 0.5
window_shot && cp "$work/s.png" "$shots/editor-save-prompt.png"
xdotool type --window "$win" --delay 80 "e2e level"
key Return
saved() { [ -f "$layouts/e2e level.txt" ]; }
wait_until 50 saved || fail "no layout was saved"
tr -d '\r' <"$layouts/e2e level.txt" >"$work/saved.txt"
grep -qx 'Size=8,5' "$work/saved.txt" || fail "the layout's size is $(grep Size= "$work/saved.txt")"
grep -qx '0,0,0,0,1,1,1,1' "$work/saved.txt" || fail "the painted rows are not in the layout"
grep -qx 'END' "$work/saved.txt" || fail "the layout has no END"
before=$(md5sum <"$layouts/e2e level.txt")

# The same name again: the question, and No keeps the file.
click $(cell 8 3)
sleep 0.3
window_shot && cp "$work/s.png" "$work/painted.png"
key F2
key Escape
sleep 0.3
key Return
sleep 0.5
window_shot && cp "$work/s.png" "$shots/editor-save-question.png"
dialog_over "$work/painted.png" || fail "no question before the layout is replaced"
key n
sleep 0.3
[ "$(md5sum <"$layouts/e2e level.txt")" = "$before" ] || fail "No replaced the layout"

# Everything deleted, then the layout loaded back under its name in other letters.
tile_at() { window_shot && read -r r g b <<<"$(rgb_at $(cell "$1" "$2"))" && [ $((r + g + b)) -gt 150 ]; }
key Delete
wait_until 30 eval '! tile_at 5 3' || fail "Delete left the painted cells"
key F3
xdotool key --window "$win" End $(printf 'BackSpace %.0s' $(seq 12))
xdotool type --window "$win" --delay 80 "E2E LEVEL"
key Return
wait_until 50 tile_at 5 3 || fail "the saved layout did not load back"
tile_at 8 3 && fail "the loaded layout has the cell painted after it was saved"
cp "$work/s.png" "$shots/editor-save-loaded.png"

# Test play: pieces in every cell, F11 (the bonuses' warning closed), the game screen with
# every power-up; its menu's Save and Exit leads back to the editor with the level on its
# board, its own test layout written and the player's file untouched.
profile_before=$(md5sum <"$profile")
key F9
key F11
key Escape
menu_button() { window_shot && colour_at 30 144 0-120 150-255 0-120; }
wait_until 300 menu_button || fail "the test play did not start"
sleep 1
window_shot && cp "$work/s.png" "$shots/editor-save-testplay.png"
[ -f "$layouts/testlevel.txt" ] || fail "the test play wrote no test layout"
[ "$(md5sum <"$layouts/e2e level.txt")" = "$before" ] || fail "the test play changed the saved layout"
# The in-game menu's "Save and Exit", at the middle of its last button.
menu_open() { window_shot && colour_at 300 157 200-255 140-230 20-110; }
open_menu() { click 52 144 && wait_until 30 menu_open; }
wait_until 10 open_menu || fail "the in-game menu did not open"
cp "$work/s.png" "$shots/editor-save-testmenu.png"
click 399 451
wait_until 100 editor_shown || fail "Save and Exit did not lead back to the editor"
wait_until 50 tile_at 5 3 || fail "the tested level is not on the editor's board"
sleep 0.5
window_shot && cp "$work/s.png" "$shots/editor-save-back.png"
[ "$(md5sum <"$profile")" = "$profile_before" ] || fail "the test play wrote the player's file"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "PASS"
