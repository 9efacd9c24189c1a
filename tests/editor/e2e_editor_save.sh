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

# The game takes a click let go within one tick whole and the next move on the tick after
# it, so clicks follow each other without a pause, and each lands where it was aimed.
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
# A key, and back once the editor reports what it leads to ("editing <state>").
key_to() {
    mark
    xdotool key --window "$win" "$1"
    wait_until 50 said_since "editing $2" || fail "$1 did not lead to the editor's $2"
}
cell() { echo $((80 + 48 * $1 + 24)) $((72 + 48 * $2 + 24)); }
# A tile on the cell: bright up and left of its middle, where the game's pointer (drawn
# from the last clicked cell's middle down and to the right) never covers it.
tile_at() {
    local x y r g b
    read -r x y <<<"$(cell "$1" "$2")"
    window_shot && read -r r g b <<<"$(rgb_at $((x - 12)) $((y - 12)))" && [ $((r + g + b)) -gt 150 ]
}
# The editor's side panel has a white outline where the title has its teal wall.
editor_shown() { window_shot && read -r r g b <<<"$(rgb_at 16 100)" && [ $((r + g + b)) -gt 600 ]; }
# A dialog over the editor: the window differs from the picture of the editor given by
# more than its pointer. (The editor tells its state in the tick that reaches it; the
# window shows it once that tick is drawn, so the scripts wait for the look.)
dialog_over() {
    window_shot || return 1
    local n
    n=$(e2e_pixels differ "$work/s.png" "$1" --fuzz 0) && [ "$n" -gt 2000 ]
}

make_new_player Ada "$profile"
start_window
# Through the intro and the loading screen's "click to continue" to the title that greets
# Ada; a click only while the title is not there yet, so none lands on one of its signs.
on_title() { window_shot && title_shown; }
act_until 600 'on_title || click 400 500 2>/dev/null' on_title || fail "no title for the returning player"
cp "$work/s.png" "$shots/editor-save-title.png"
# Ctrl held, as a hand holds it, until E has opened the editor; E pressed again while the
# title is still there (a title that fades in takes no keys yet).
ctrl_e() { window_shot && title_shown && xdotool keydown --window "$win" ctrl key --window "$win" e; }
said() { grep -qxF "$1" "$work/out.txt"; }
act_until 100 ctrl_e said "editing board"
opened=$?
xdotool keyup --window "$win" ctrl
[ "$opened" = 0 ] || fail "Ctrl+E on the title did not open the editor"
wait_until 50 editor_shown || fail "the editor's side panel does not show"
cp "$work/s.png" "$shots/editor-save-open.png"

for c in "4 3" "5 3" "6 3" "7 3" "4 4" "5 4" "6 4" "7 4"; do click $(cell $c); done
wait_until 30 tile_at 7 4 || fail "the last clicked cell shows no tile"
cp "$work/s.png" "$shots/editor-save-painted.png"
cp "$work/s.png" "$work/painted.png"

# F2: the checks warn of the missing bonuses; closed, the warning opens the save prompt.
key_to F2 message
wait_until 50 dialog_over "$work/painted.png" || fail "F2 showed no warning"
cp "$work/s.png" "$shots/editor-save-warning.png"
key_to Escape prompt
window_shot && cp "$work/s.png" "$shots/editor-save-prompt.png"
xdotool type --window "$win" --delay 80 "e2e level"
key_to Return board
saved() { [ -f "$layouts/e2e level.txt" ]; }
wait_until 50 saved || fail "no layout was saved"
tr -d '\r' <"$layouts/e2e level.txt" >"$work/saved.txt"
grep -qx 'Size=8,5' "$work/saved.txt" || fail "the layout's size is $(grep Size= "$work/saved.txt")"
grep -qx '0,0,0,0,1,1,1,1' "$work/saved.txt" || fail "the painted rows are not in the layout"
grep -qx 'END' "$work/saved.txt" || fail "the layout has no END"
before=$(md5sum <"$layouts/e2e level.txt")

# The same name again: the question, and No keeps the file.
click $(cell 8 3)
wait_until 30 tile_at 8 3 || fail "the clicked cell shows no tile"
cp "$work/s.png" "$work/painted.png"
key_to F2 message
key_to Escape prompt
key_to Return question
wait_until 50 dialog_over "$work/painted.png" || fail "no question before the layout is replaced"
cp "$work/s.png" "$shots/editor-save-question.png"
key_to n board
[ "$(md5sum <"$layouts/e2e level.txt")" = "$before" ] || fail "No replaced the layout"

# Everything deleted, then the layout loaded back under its name in other letters.
xdotool key --window "$win" Delete
wait_until 30 eval '! tile_at 5 3' || fail "Delete left the painted cells"
key_to F3 prompt
xdotool key --window "$win" End $(printf 'BackSpace %.0s' $(seq 12))
xdotool type --window "$win" --delay 80 "E2E LEVEL"
key_to Return board
wait_until 50 tile_at 5 3 || fail "the saved layout did not load back"
tile_at 8 3 && fail "the loaded layout has the cell painted after it was saved"
cp "$work/s.png" "$shots/editor-save-loaded.png"

# Test play: pieces in every cell, F11 (the bonuses' warning closed), the game screen with
# every power-up; its menu's Save and Exit leads back to the editor with the level on its
# board, its own test layout written and the player's file untouched.
profile_before=$(md5sum <"$profile")
xdotool key --window "$win" F9
key_to F11 message
xdotool key --window "$win" Escape
menu_button() { window_shot && colour_at 30 144 0-120 150-255 0-120; }
wait_until 300 menu_button || fail "the test play did not start"
# The pieces fall in; at rest but for a sparkle here and there.
wait_until 100 window_steady 3000 || fail "the test play's board did not come to rest"
cp "$work/s.png" "$shots/editor-save-testplay.png"
[ -f "$layouts/testlevel.txt" ] || fail "the test play wrote no test layout"
[ "$(md5sum <"$layouts/e2e level.txt")" = "$before" ] || fail "the test play changed the saved layout"
# The in-game menu's "Save and Exit", at the middle of its last button.
menu_open() { window_shot && colour_at 300 157 200-255 140-230 20-110; }
act_until 100 'click 52 144' menu_open || fail "the in-game menu did not open"
cp "$work/s.png" "$shots/editor-save-testmenu.png"
# The menu slides in and takes no click until it is at rest: Save and Exit is clicked
# again while the menu shows.
mark
act_until 100 'menu_open && click 399 451' said_since "editing board" || fail "Save and Exit did not lead back to the editor"
wait_until 50 editor_shown || fail "the editor's side panel does not show after the test play"
wait_until 50 tile_at 5 3 || fail "the tested level is not on the editor's board"
cp "$work/s.png" "$shots/editor-save-back.png"
[ "$(md5sum <"$profile")" = "$profile_before" ] || fail "the test play wrote the player's file"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "PASS"
