#!/bin/bash
# The widgets in a real window: a click on the menu's OK button, a name typed with a
# refused character and a euro sign, the slider dragged past its right end and back
# past its left one, the check box ticked, and a tool tip after a rest; then, on the
# second page, the list scrolled by the wheel, the dragged slider and an arrow, a line
# picked by the keys and double-clicked, its message closed with Enter, and the
# question over the dimmed page answered No by its key and Yes by its button, which
# ends the program. Each step waits on the line the demo prints; the screenshots land
# in e2e-shots/ for a look.
# Usage: e2e_widgets.sh <ui_widget_demo> <data folder>
set -u
data=$2
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$data/menus/OK.png"
export SDL_AUDIODRIVER=dummy
"$program" "$data" 600 >"$work/out.txt" 2>&1 &
pid=$!
said() { grep -qxF "$1" "$work/out.txt"; }
wait_until 200 said ready || fail "the demo did not start"
win=
find_window() { win=$(xdotool search --name "Ferrow Nib widgets" | head -1); [ -n "$win" ]; }
wait_until 100 find_window || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "window is ${WIDTH}x$HEIGHT, not 800x600"
# The pointer moved to a place in the window (window coordinates are the game's 800x600
# ones), and back once a tick of the demo has seen it there. A place outside the window is
# not waited for (where the demo sees it depends on the grab), nor the place it is at.
at() {
    local last
    last=$(grep '^pointer ' "$work/out.txt" | tail -1)
    mark
    xdotool mousemove --window "$win" "$1" "$2"
    [ "$1" -lt 800 ] && [ "$2" -lt 600 ] && [ "$last" != "pointer $1 $2" ] || return 0
    wait_until 50 said_since "pointer $1 $2" || fail "the demo did not see the pointer at $1 $2"
}
# The left button pressed, and back once a tick of the demo has seen it held.
press() {
    mark
    xdotool mousedown 1
    wait_until 50 said_since "button down" || fail "the demo did not see the button pressed"
}
shot() { e2e_pixels shot root "$shots/$1.png" 800x600+"$X"+"$Y" || fail "no screenshot"; }

# The menu row is centred: OK at x 255..385, Cancel at 415..545, y 200..244.
at 330 222
shot widgets-hover
xdotool click 1
wait_until 50 said "clicked OK" || fail "the OK button did not report its click"
shot widgets-pressed
at 500 222
xdotool click 1
wait_until 50 said "clicked Cancel" || fail "the Cancel button did not report its click"

# The text field takes a name; "?" is refused, the euro sign and é are taken.
# Characters outside the keyboard map go one at a time: xdotool maps each onto a spare
# key for the moment it types it, and the game must read one map before the next.
# Each waits until the field shows it, so that no map changes under keys not read yet.
xdotool type --delay 40 'Dr ?Nib'
wait_until 50 said "typing Dr Nib" || fail "the field did not take 'Dr ?Nib' as 'Dr Nib'"
# A keyboard map that holds both, so that no key has to be remapped while typing.
setxkbmap -layout us -variant intl 2>/dev/null || true
typed='Dr Nib'
for ch in € é; do
    xdotool type "$ch"
    typed+=$ch
    wait_until 50 said "typing $typed" || fail "the field did not take $ch"
done
shot widgets-typed
xdotool key Return
wait_until 50 said "text Dr Nib€é" || fail "the name typed was not reported as 'Dr Nib€é'"

# The slider (262..432, 340..384, its bar on y 360): pressed in its middle, dragged past both ends.
at 347 359
press
for x in 400 430 440 470; do at $x 359; done
wait_until 50 said "slider 100" || fail "dragging past the right end did not give 100"
shot widgets-slider
for x in 400 300 262 255; do at $x 359; done
wait_until 50 said "slider 0" || fail "dragging past the left end did not give 0"
xdotool mouseup 1

# The check box (262, 414, 28 by 28).
at 276 428
xdotool click 1
wait_until 50 said "check 1" || fail "the check box did not tick"

# The tip comes up after a rest on its area, and goes when the pointer leaves.
at 400 502
wait_until 50 said "tip shown" || fail "no tool tip after a rest"
wait_until 50 said "tip in place" || fail "the tool tip did not fade in"
shot widgets-tip
at 700 100
wait_until 50 said "tip gone" || fail "the tool tip did not fade out"
# The second page: the office's list on its clipboard, its scroll bar at x 4..30 with the
# track from y 260 to 535 (a 44-pixel slider, six lines of twelve shown), lines 35 high from y 293.
at 695 562
xdotool click 1
wait_until 50 said "next page" || fail "the Next button did not lead to the second page"
wait_until 50 said "hot keys free" || fail "the first page's text field kept the hot keys blocked"
wait_until 50 said "page in place" || fail "the fade onto the second page did not end"
shot widgets-list
at 150 400
xdotool click 5
xdotool click 5
wait_until 50 said "top 2" || fail "two turns of the wheel did not scroll the list two lines"
# The slider stands at 260 + 2 * 231 / 6 = 337; dragged past the end of the track.
at 17 359
press
for y in 420 600 900; do at 17 $y; done
wait_until 50 said "top 6" || fail "dragging the slider past the end did not show the last page"
xdotool mouseup 1
shot widgets-scrolled
at 17 247
xdotool click 1
wait_until 50 said "top 5" || fail "the up arrow did not scroll a line back"
at 400 300
xdotool key Down
wait_until 50 said "selected Hiccup Hum" || fail "Down did not select the first line"
said "top 0" || fail "selecting the first line did not scroll back to it"
at 150 380
xdotool click --repeat 2 --delay 80 1
wait_until 50 said "double-clicked Sniffle Sway" || fail "a double click on the third line was not reported"
wait_until 50 said "message shown" || fail "no message after the double click"
wait_until 50 said "message in place" || fail "the message did not fade in"
shot widgets-message
xdotool key Return
wait_until 50 said "message closed" || fail "Enter did not close the message"

# The question slides in over the dimmed page; N answers no, then the Yes button ends the program.
at 560 542
xdotool click 1
wait_until 50 said "question shown" || fail "the Leave button did not ask"
wait_until 50 said "question in place" || fail "the question did not slide in"
shot widgets-question
xdotool key n
wait_until 50 said "answer no" || fail "N did not answer no"
at 560 542
xdotool click 1
wait_until 50 eval '[ "$(grep -cxF "question in place" "$work/out.txt")" = 2 ]' || fail "the question did not come again"
at 310 393
xdotool click 1
wait_until 50 said "answer yes" || fail "the Yes button did not answer yes"
wait_until 50 eval '! running "$pid"' || fail "the program did not end after yes"
wait "$pid"
code=$?
pid=
[ "$code" = 0 ] || fail "the program ended with code $code after yes"
echo "PASS: $(wc -l <"$work/out.txt") lines reported; screenshots in $shots/widgets-*.png"
