#!/bin/bash
# The X server goes away under the running game: the game must end at once, with a
# line on standard error and exit code 1, instead of spinning on the dead connection,
# and save the player's progress first as a close does.
# The test starts its own X server so that it can kill it.
# Usage: e2e_lost_display.sh <path of the ferrownib program>
set -u
program=$(readlink -f "$1")
[ -e "$(dirname "$program")/Data/text/gametext.txt" ] || { echo "FAIL: the data set is not built"; exit 1; }

work=$(mktemp -d)
pid= server=
. "$(dirname "$0")/../support/e2e_lib.sh"
trap 'stop_program "$pid"; stop_program "$server"; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    echo "--- program output:"
    cat "$work/out.txt" 2>/dev/null
    exit 1
}

# A player whose progress the game saves before it ends, as a close would.
fixture_player_ada 'FULL SCREEN=0' 'DRIVER=1'
touch -d 2001-01-01 "$shared/profiles/Ada.dat"

. "$(dirname "$0")/../support/x_server.sh"
start_x_server 1280x1024 || fail "the X server did not start"
server=$x_server

"$program" >"$work/out.txt" 2>&1 &
pid=$!
# The game draws and polls all the time once it shows its first picture (the loading
# screen): wait until its window is there and no longer black.
wait_until 300 game_window_found || fail "no window"
drawn() {
    running "$pid" || fail "the game ended by itself"
    window_shot && e2e_pixels grey "$work/s.png" mean | awk '{ exit !(1000 * $1 > 20) }'
}
wait_until 300 drawn || fail "the game's window stayed black"
# On the title the player is loaded; the loading screen's continue button leads there.
on_title() {
    running "$pid" || fail "the game ended by itself"
    window_shot && title_shown
}
act_until 600 'click_at 400 500' on_title || fail "no title with the player"

killed=$(date +%s%3N)
kill -9 "$server"
wait "$server" 2>/dev/null
server=
# A hung game would spin here for ever: give it ten seconds at the default patience. How
# long it took is only reported: on a loaded machine it varies, and a hang is what this
# test is after.
ended() { ! running "$pid"; }
wait_until 25 ended
ended=$(date +%s%3N)
running "$pid" && fail "the game still runs $((25 * e2e_patience / 10)) seconds after its display went away"
wait "$pid"
code=$?
pid=
took=$((ended - killed))
echo "the game ended $took ms after its display went away, with exit code $code"
[ "$code" -eq 1 ] || fail "exit code $code, expected 1"
grep -q 'connection to the display was lost' "$work/out.txt" || fail "no line on standard error"
[ -e "$shared/GoodExit.dat" ] && fail "a lost display counts as a clean exit"
[ "$(stat -c %Y "$shared/profiles/Ada.dat")" -gt "$(date -d 2001-01-02 +%s)" ] ||
    fail "the player's progress was not saved before the game ended"
[ "$(stat -c %s "$shared/profiles/Ada.dat")" = 12244 ] || fail "the saved profile is not whole"
echo PASS
