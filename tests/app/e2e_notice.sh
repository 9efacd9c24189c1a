#!/bin/bash
# The start-up notice "Default ini file restored!" in the system's box, on a bare X
# server: whatever happens while it shows, no process is left that holds the game's
# lock or outlives the game.
#   kill    the game is killed (SIGKILL) while the notice shows: the box goes with it,
#           the lock is free, and the next start opens the game
#   term    SIGTERM while the notice shows ends the game and its box
#   close   closing the box goes on with the start: the game's window opens
# Usage: e2e_notice.sh <kill|term|close> <program> <close tool>
set -u
mode=$1
program=$(readlink -f "$2")
closer=$3
[ -e "$(dirname "$program")/Data/text/gametext.txt" ] || { echo "FAIL: the data set is not built"; exit 1; }

work=$(mktemp -d)
pid= box=
. "$(dirname "$0")/../support/e2e_lib.sh"
trap 'stop_program "$pid"; [ -n "$box" ] && kill -9 "$box" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    for log in "$work"/run*.txt; do [ -f "$log" ] && { echo "--- $log"; cat "$log"; }; done
    exit 1
}

private_user_folder "$work" 'FULL SCREEN=0' 'DRIVER=1' 'PROFILE NAME=Tess O. Tester'
# The last run changed a setting and did not end cleanly: the start restores the defaults.
touch "$shared/inichanged.dat"

# The notice's window has the game's title but, unlike the game's, no window class.
notice_window() {
    xwininfo -root -tree 2>/dev/null | grep -Eq '^ +0x[0-9a-f]+ "Ferrow Nib[^"]*": \(\) '
}
game_window() { timeout 120 xdotool search --sync --classname '^com\.varnholtgames\.FerrowNib$' >/dev/null 2>&1; }
ended() { ! running "$1"; }
lock_free() { flock -n "$shared/FerrowNib.lock" true; }

"$program" >"$work/run1.txt" 2>&1 &
pid=$!
wait_until 300 notice_window || fail "no notice box"
box=$(pgrep -P "$pid" | head -1)
[ -n "$box" ] || fail "the notice shows, but not from a child process of the game"
echo "notice shown by process $box"
# The settings are back to the defaults before the notice waits: a game ended while it
# shows has nothing left to restore.
[ -f "$shared/inichanged.dat" ] && fail "the change marker is still there while the notice shows"
tr -d '\r' <"$shared/ferrownib.ini" | grep -qx 'PROFILE NAME=Tess O. Tester' || fail "the player's name was lost"

case $mode in
kill)
    kill -9 "$pid"
    wait "$pid" 2>/dev/null
    pid=
    wait_until 50 ended "$box" || fail "the notice's process outlives the killed game"
    box=
    lock_free || fail "the lock is still held after the game was killed"
    "$program" >"$work/run2.txt" 2>&1 &
    pid=$!
    game_window || fail "the next start did not open the game"
    notice_window && fail "the next start restored the settings once more"
    running "$pid" || fail "the next start ended"
    ;;
term)
    kill -TERM "$pid"
    wait_until 50 ended "$pid" || fail "SIGTERM did not end the game while the notice shows"
    wait "$pid" 2>/dev/null
    pid=
    wait_until 50 ended "$box" || fail "the notice's process outlives the game"
    box=
    lock_free || fail "the lock is still held after the game ended"
    ;;
close)
    "$closer" "Ferrow Nib" || fail "could not ask the notice to close"
    wait_until 50 ended "$box" || fail "the notice did not close"
    box=
    game_window || fail "the game did not go on after the notice was closed"
    running "$pid" || fail "the game ended after the notice was closed"
    lock_free && fail "the running game does not hold its lock"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo PASS
