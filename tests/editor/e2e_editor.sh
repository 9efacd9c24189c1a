#!/bin/bash
# The level editor in the real window of the designer build: it opens on the empty board
# frame with its labels and side panel, a few cells are painted by clicks and a drag (tiles,
# gunk, a random piece), a possible gem is picked from the picker's pictures, and the
# preview shows the painted level as it will look in play.
# Usage: e2e_editor.sh <designer program>
set -u
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"
# A returning player: on a first start the title's name prompt would hold the keys.
private_user_folder "$work" 'FULL SCREEN=0' 'DRIVER=1' 'PROFILE NAME=Tess'
mkdir -p "$shared/profiles"
cp "$(dirname "$0")/../flow/fixtures/Anna.dat" "$shared/profiles/Tess.dat"
export FERROWNIB_TEST_EDITOR=1 FERROWNIB_SEED=27

# The game takes a click let go within one tick whole and the next move on the tick after
# it, so clicks follow each other without a pause, and each lands where it was aimed.
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
# A key, and back once the editor reports what it leads to ("editing <state>").
key_to() {
    mark
    xdotool key --window "$win" "$1"
    wait_until 50 said_since "editing $2" || fail "$1 did not lead to the editor's $2"
}
# The middle of cell (column, row) of the board frame.
cell() { echo $((sx + 48 * $1 + 24)) $((sy + 48 * $2 + 24)); }
# The colour of a cell's middle in a fresh shot, as "r g b".
cell_rgb() { window_shot && rgb_at $(($(cell "$1" "$2" | cut -d' ' -f1) + ${3:-0})) $(($(cell "$1" "$2" | cut -d' ' -f2) + ${4:-0})); }
bright() { local r g b; read -r r g b <<<"$(cell_rgb "$@")"; [ $((r + g + b)) -gt 150 ]; }
dark() { local r g b; read -r r g b <<<"$(cell_rgb "$@")"; [ $((r + g + b)) -lt 40 ]; }

start_window
wait_line '^editor ' 60 || fail "the editor did not open"
read -r _ sx sy <<<"$(grep -E '^editor ' "$work/out.txt" | head -1)"
[ "$sx $sy" = "80 72" ] || fail "the editor's board frame is at $sx $sy"
wait_line '^editing board$' 30 || fail "the editor did not take its first tick"
window_shot && cp "$work/s.png" "$shots/editor-open.png"
dark 5 4 10 10 || fail "an unpainted cell is not dark"

# Tiles by clicks, in the default mode.
for c in "4 3" "5 3" "6 3" "4 4" "5 4" "6 4"; do click $(cell $c); done
wait_until 30 bright 5 3 10 10 || fail "a clicked cell shows no tile"
# A click on a banned corner paints nothing.
click $(cell 0 0)
# Gunk on one cell, chosen in the side panel's second mode box.
was=$(cell_rgb 6 4 -12 -12)
click 40 $((sy + 12 + 30 + 15))
click $(cell 6 4)
wait_until 30 eval '[ "$(cell_rgb 6 4 -12 -12)" != "$was" ]' || fail "the gunk did not show on its cell"
# A random piece in the third mode. (The game draws its pointer from the middle of the cell
# last clicked down and to the right: what lies up and left of the middle shows.)
was=$(cell_rgb 4 3 -8 -8)
click 40 $((sy + 12 + 60 + 15))
click $(cell 4 3)
wait_until 30 eval '[ "$(cell_rgb 4 3 -8 -8)" != "$was" ]' || fail "the random piece did not show on its cell"
window_shot && cp "$work/s.png" "$shots/editor-painted.png"

# A possible gem from the picker: the first slot, then the picker's third cell (gem 1).
click 28 $((sy + 12 + 208 + 12))
# The picker hides the editor: the side panel's white outline is gone.
pick() { window_shot && read -r r g b <<<"$(rgb_at 16 100)" && [ $((r + g + b)) -lt 40 ]; }
wait_until 30 pick || fail "the picker did not open"
wait_until 50 window_steady 50 || fail "the picker did not come to rest"
cp "$work/s.png" "$shots/editor-picker.png"
click $((208 + 2 * 48 + 24)) $((228 + 24))
back() { ! pick; }
wait_until 30 back || fail "the picker did not lead back to the editor"
wait_until 50 window_steady 50 || fail "the editor did not come to rest after the picker"
cp "$work/s.png" "$shots/editor-picked.png"

# The preview: the level placed as in play with the heads-up display.
key_to F10 preview
wait_until 50 window_steady 50 || fail "the preview did not come to rest"
cp "$work/s.png" "$shots/editor-preview.png"
key_to Escape board
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "PASS"
