#!/bin/bash
# The e2e scripts' picture tool answers what they ask exactly: a check built on it that
# answered wrongly would let a script wait for nothing, or pass on a screen it never saw.
# Pictures of known pixels are made with ImageMagick; the shots come from this test's own
# X server. Usage: e2e_pixels_test.sh <path of e2e_pixels>
set -u
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# Usage: expect <what> <expected answer> <command...>
expect() {
    local what=$1 want=$2 got
    shift 2
    got=$("$@" 2>/dev/null | tr '\n' '|')
    [ "$got" = "$want" ] || { echo "FAIL: $what: '$got', not '$want'" && failed=1; }
}
# Usage: expect_exit <what> <exit code> <command...>
expect_exit() {
    local what=$1 want=$2 got=0
    shift 2
    "$@" >/dev/null 2>&1 || got=$?
    [ "$got" = "$want" ] || { echo "FAIL: $what: exit $got, not $want" && failed=1; }
}

# Four pixels in a row: red, green, blue, white; a second row of black.
convert -size 1x1 xc:'rgb(255,0,0)' xc:'rgb(0,255,0)' xc:'rgb(0,0,255)' xc:white +append \
    \( -size 4x1 xc:black \) -append "$work/row.png"
# A 1600x1200 picture: the left half red, the right half blue.
convert -size 800x1200 xc:'rgb(200,0,0)' xc:'rgb(0,0,200)' +append "$work/halves.png"
# Two 3x1 pictures: the first pixel 25 apart in red, the second 26 apart, the third equal
# but for one step in blue.
convert -size 1x1 xc:'rgb(100,100,100)' xc:'rgb(100,100,100)' xc:'rgb(100,100,100)' +append "$work/a.png"
convert -size 1x1 xc:'rgb(125,100,100)' xc:'rgb(126,100,100)' xc:'rgb(100,100,101)' +append "$work/b.png"

expect "colours of points" "255 0 0|0 0 255|0 0 0|" "$tool" rgb "$work/row.png" 0 0 2 0 3 1
expect "a point of the logical 800x600" "200 0 0|0 0 200|" "$tool" rgb "$work/halves.png" --logical 100 300 700 300
expect "a 10 % fuzz counts 26 apart, not 25" "1|" "$tool" differ "$work/a.png" "$work/b.png"
expect "no fuzz counts one step apart" "3|" "$tool" differ "$work/a.png" "$work/b.png" --fuzz 0
expect "a box keeps to itself" "1|" "$tool" differ "$work/a.png" "$work/b.png" --fuzz 0 --box 1x1+2+0
expect "the same picture differs nowhere" "0|" "$tool" differ "$work/a.png" "$work/a.png" --fuzz 0
expect "grey of the white pixel" "1.000000|" "$tool" grey "$work/row.png" mean 1x1+3+0
expect "grey of the black row" "0.000000|" "$tool" grey "$work/row.png" max 4x1+0+1
expect "grey of the green pixel" "0.715158|" "$tool" grey "$work/row.png" mean 1x1+1+0
expect "pixels in ranges" "4|" "$tool" count "$work/row.png" 4x2+0+0 0-10 0-10 0-10
expect "pixels in ranges, boxed" "2|" "$tool" count "$work/row.png" 2x2+0+0 0-10 0-10 0-10
expect "pixels in narrow ranges" "1|" "$tool" count "$work/row.png" 4x2+0+0 200-255 0-10 0-10
expect_exit "a point outside" 1 "$tool" rgb "$work/row.png" 4 0
expect_exit "no such file" 1 "$tool" rgb "$work/none.png" 0 0
expect_exit "pictures of other sizes" 1 "$tool" differ "$work/a.png" "$work/row.png"
expect_exit "an unknown verb" 2 "$tool" paint "$work/a.png"
expect_exit "a box it cannot read" 2 "$tool" grey "$work/a.png" mean 3x1
expect_exit "a point without its y" 2 "$tool" rgb "$work/a.png" 0

# Shots of this server's screen: whole, a box of it, the box scaled to 800x600.
size=$(xdotool getdisplaygeometry | tr ' ' x)
"$tool" shot root "$work/root.png" && expect "a shot of the screen" "$size" identify -format '%wx%h' "$work/root.png"
"$tool" shot root "$work/box.png" 300x200+10+20 && expect "a shot of a box" "300x200" identify -format '%wx%h' "$work/box.png"
"$tool" shot root "$work/logical.png" 300x200+10+20 --logical &&
    expect "a shot scaled" "800x600" identify -format '%wx%h' "$work/logical.png"
expect_exit "a shot of a window that is not there" 1 "$tool" shot 12345 "$work/none.png"
exit "$failed"
