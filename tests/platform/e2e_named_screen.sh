#!/bin/bash
# DISPLAY names the screen to open on: on an X server of two screens, ":N.1" puts the
# window on the second, in a window and in full screen.
# The test starts its own X server, since it needs two screens.
# Usage: e2e_named_screen.sh <path of the ferrownib program>
set -u
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"
server=
trap 'stop_program "$pid"; stop_program "$server"; rm -rf "$work"' EXIT

. "$(dirname "$0")/../support/x_server.sh"
start_x_server 800x600 1024x768 || fail "the X server did not start"
server=$x_server
export DISPLAY=$DISPLAY.1

# The screen the window is on.
placed() { xdotool getwindowgeometry "$win" 2>/dev/null | sed -n 's/.*(screen: \([0-9]*\)).*/\1/p'; }
for mode in 0 1; do
    fixture_player_ada "FULL SCREEN=$mode" 'DRIVER=1'
    start_window
    on_named_screen() {
        running "$pid" || fail "the game ended by itself"
        [ "$(placed)" = 1 ]
    }
    wait_until 300 on_named_screen || fail "full screen $mode: the window is on screen '$(placed)', not 1"
    stop_program "$pid"
    pid=
done
echo "the window opens on the screen DISPLAY names, in a window and in full screen"
