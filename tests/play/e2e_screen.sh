#!/bin/bash
# The real program on a bare X server, opened on level 1 with a fixed seed: the level's
# hint scroll rises over the board and a click on its OK button rolls it away; the board
# is drawn where the game says it is, and a swap clicked with the mouse scores and
# changes the board.
# With "fullscreen" the settings ask for desktop full screen, which a bare X server
# without a window manager does not carry out: the picture must still fit the window
# it really has, and clicks land where the pieces are seen.
# Usage: e2e_screen.sh <program> [windowed|fullscreen]
set -u
mode=${2:-windowed}
full=0 suffix=
[ "$mode" = fullscreen ] && full=1 suffix=-fullscreen
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"

export XDG_DATA_HOME=$work/xdg
data_dir="$XDG_DATA_HOME/Varnholt Games Quillmoor/Ferrow Nib"
mkdir -p "$data_dir"
chmod 700 "$XDG_DATA_HOME/Varnholt Games Quillmoor" "$data_dir"
printf 'FULL SCREEN=%s\r\nDRIVER=1\r\n' "$full" >"$data_dir/ferrownib.ini"
export FERROWNIB_LEVEL=1 FERROWNIB_SEED=4242
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

"$program" >"$work/out.txt" 2>&1 &
pid=$!

wait_line '^hint ' 30 || fail "level 1 opened no hint scroll within 30 seconds"
read -r _ hint hx hy < <(grep -E '^hint ' "$work/out.txt" | head -1)
[ "$hint" = 1 ] || fail "level 1 opened hint $hint"
win=$(xdotool search --name "Ferrow Nib" | head -1)
[ -n "$win" ] || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$win")"
shot "$shots/screen-hint$suffix.png"
# No move is offered while the scroll is open; its OK button closes it.
grep -qE '^move ' "$work/out.txt" && fail "a move was offered under the hint scroll"
click_at "$hx" "$hy"

wait_line '^move ' 30 || fail "no move line within 30 seconds of closing the hint scroll"
# The move line gives window coordinates: what a script clicks at.
read -r _ wx1 wy1 wx2 wy2 < <(grep -E '^move ' "$work/out.txt" | head -1)
echo "move (window) $wx1,$wy1 -> $wx2,$wy2"

# The 800x600 picture is letterboxed into the window.
read -r scale ox oy < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
    s = w / 800; if (h / 600 < s) s = h / 600
    printf "%f %f %f\n", s, (w - 800 * s) / 2, (h - 600 * s) / 2 }')
to_logical() { awk -v s="$scale" -v o="$2" -v v="$1" 'BEGIN { printf "%d\n", (v - o) / s + 0.5 }'; }
# The same cells in the logical 800x600 picture.
x1=$(to_logical "$wx1" "$ox") y1=$(to_logical "$wy1" "$oy")
x2=$(to_logical "$wx2" "$ox") y2=$(to_logical "$wy2" "$oy")
echo "move (picture) $x1,$y1 -> $x2,$y2"
# Neighbouring cells: one cell (48 pixels of the picture) apart in one direction.
dx=$((x1 > x2 ? x1 - x2 : x2 - x1)) dy=$((y1 > y2 ? y1 - y2 : y2 - y1))
[ $((dx + dy)) -ge 44 ] && [ $((dx + dy)) -le 52 ] && [ $((dx < dy ? dx : dy)) -le 2 ] ||
    fail "the move's cells are not neighbours in the picture: $x1,$y1 and $x2,$y2"

# The standard deviation (0..1) of a square of the logical picture around (x, y).
spread() {
    convert "$1" -crop "40x40+$(($2 - 20))+$(($3 - 20))" +repage -colorspace Gray -format '%[fx:standard_deviation]' info:
}
# Whether a is larger than b.
larger() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

shot "$shots/screen-before$suffix.png"

# The scroll covered the middle of the picture and is gone from it now.
convert "$shots/screen-hint$suffix.png" -crop 300x300+250+150 +repage "$work/hint-area.png"
convert "$shots/screen-before$suffix.png" -crop 300x300+250+150 +repage "$work/level-area.png"
covered=$(compare -metric AE -fuzz 10% "$work/hint-area.png" "$work/level-area.png" null: 2>&1)
echo "pixels the hint scroll covered: $covered"
larger "${covered%% *}" 40000 || fail "the hint scroll was not seen over the level"

# Pieces are drawn in both cells of the move: lively squares, unlike the plain
# background beside the board.
# (Between the power-up slots at the lower left and the board.)
plain=$(spread "$shots/screen-before$suffix.png" 160 560)
for p in "$x1 $y1" "$x2 $y2"; do
    set -- $p
    s=$(spread "$shots/screen-before$suffix.png" "$1" "$2")
    echo "cell at $1,$2: spread $s (background $plain)"
    larger "$s" 0.08 || fail "no piece drawn at $1,$2"
    larger "$s" "$plain" || fail "the cell at $1,$2 is as plain as the background"
done

# The two cells of the move clicked, given in window coordinates.
offered=$(grep -cE '^(move|bonus) ' "$work/out.txt")
click_at "$wx1" "$wy1"
click_at "$wx2" "$wy2"

wait_line '^score [1-9]' 10 || fail "the swap did not score"
grep -E '^score ' "$work/out.txt" | tail -1
# The board at rest again: a new move (or a bonus item) is offered.
at_rest_again() { [ "$(grep -cE '^(move|bonus) ' "$work/out.txt")" -gt "$offered" ]; }
wait_until 100 at_rest_again || fail "the board did not come to rest after the swap"
shot "$shots/screen-after$suffix.png"

# The board itself changed: the matched pieces went and new ones fell in.
bx=$((x1 < x2 ? x1 : x2)) by=$((y1 < y2 ? y1 : y2))
area="240x240+$((bx - 96))+$((by - 96))"
convert "$shots/screen-before$suffix.png" -crop "$area" +repage "$work/before-area.png"
convert "$shots/screen-after$suffix.png" -crop "$area" +repage "$work/after-area.png"
changed=$(compare -metric AE -fuzz 10% "$work/before-area.png" "$work/after-area.png" null: 2>&1)
echo "pixels changed around the move: $changed"
larger "${changed%% *}" 2000 || fail "the board looks the same after the swap"
kill -0 "$pid" 2>/dev/null || fail "the program ended during the level"
echo PASS
