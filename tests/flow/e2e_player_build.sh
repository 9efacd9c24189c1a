#!/bin/bash
# The player's program (built without the developer seams) started with every seam
# variable set: it starts as it would without them. The loading screen waits for its
# click, the title follows, no line is printed for scripts, no scratch player is made and
# the player's file is left as it was.
# Usage: e2e_player_build.sh <the player's program>
set -u
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"
fixture_player_ada 'FULL SCREEN=0' 'DRIVER=1'

export FERROWNIB_LEVEL=5 FERROWNIB_TEST_SHOW=bill FERROWNIB_TEST_BONUS=32 FERROWNIB_TEST_POWERUPS=3 \
    FERROWNIB_TEST_PLAY_MODE=relaxed FERROWNIB_TEST_INSTRUCTIONS=1 FERROWNIB_TEST_CASH=99999 \
    FERROWNIB_TEST_DAY=6 FERROWNIB_TEST_CALENDAR_DAY=29 FERROWNIB_TEST_CALENDAR_STEP_MS=4000 \
    FERROWNIB_TEST_INTRO_HOLD_MS=120000 FERROWNIB_TEST_LOADING_STEP_MS=1000 \
    FERROWNIB_TEST_MISSING_IMAGE=no-such-picture.png FERROWNIB_TEST_EDITOR=1 FERROWNIB_TEST_GUNK_CLEARED=1

"$program" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
wait_until 300 game_window_found || fail "no window"
# The loading screen's bar, complete and golden from end to end, on its sky.
loaded() {
    window_shot && colour_at 250 540 230-255 170-235 0-130 && colour_at 560 540 230-255 170-235 0-130 &&
        colour_at 100 520 150-225 200-245 235-255
}
wait_until 600 loaded || fail "no loading screen waiting for its click"
# A click continues to the title (one made while the last step runs is forgotten: again).
continue_past() { window_shot && title_shown; }
act_until 300 'click_at 400 150' continue_past || fail "the title did not follow the loading screen"
window_shot && cp "$work/s.png" "$shots/player-build-title.png"
running "$pid" || fail "the program ended"
stop_program "$pid"
pid=

# The save data's own trace ("save", "load") is the only output.
script_lines=$(grep -vxE 'save|load' "$work/out.txt" | head -3)
[ -n "$script_lines" ] && fail "the player's program printed lines for scripts: $script_lines"
[ -e "$shared/scratch" ] && fail "the player's program made a scratch player"
cmp -s "$shared/profiles/Ada.dat" "$work/Ada.before" || fail "the player's file changed"
grep -qi 'no-such-picture' "$shared/ErrorLog.txt" 2>/dev/null && fail "the missing-picture seam acted"
echo "PASS: the player's program with every seam variable set started as a plain start"
