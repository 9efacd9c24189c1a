#!/bin/bash
# Every developer seam that needs a player, started with a current player present: the
# seam acts (its script line comes) on a scratch copy of the player, and the player's own
# file keeps every byte it had. One start per row of the table.
# Usage: e2e_scratch_player.sh <program>
set -u
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"
fixture_player_ada 'FULL SCREEN=0' 'DRIVER=1'
scratch="$shared/scratch/Ada.dat"

# seam settings @ the line that shows the seam has acted @ "changed" when the seam surely
# changes the save data (the bill marks levels won and pays their cash)
cases=(
    "FERROWNIB_TEST_SHOW=bill@^dialog @changed"
    "FERROWNIB_TEST_SHOW=unlocked@^dialog "
    "FERROWNIB_TEST_SHOW=shop FERROWNIB_TEST_DAY=6 FERROWNIB_TEST_CASH=600@^shop ready"
    "FERROWNIB_TEST_SHOW=shopcall FERROWNIB_TEST_CASH=90000@^shop ready"
    "FERROWNIB_TEST_SHOW=calendar FERROWNIB_TEST_CALENDAR_DAY=29@^calendar arrived"
    "FERROWNIB_TEST_SHOW=office@^office ready"
    "FERROWNIB_LEVEL=3 FERROWNIB_TEST_POWERUPS=3@^(move|hint) "
    "FERROWNIB_LEVEL=12 FERROWNIB_TEST_PLAY_MODE=relaxed FERROWNIB_TEST_INSTRUCTIONS=1@^scratch player "
)
for row in "${cases[@]}"; do
    IFS='@' read -r settings line changed <<<"$row"
    rm -f "$scratch"
    (
        export $settings
        exec "$program"
    ) >"$work/out.txt" 2>&1 &
    pid=$!
    wait_line "$line" 60 || fail "$settings: no line matching '$line'"
    grep -qFx "scratch player $scratch" "$work/out.txt" || fail "$settings: no scratch player"
    # Closed as a player closes the window: the game saves what it has.
    stop_program "$pid"
    pid=
    [ -f "$scratch" ] || fail "$settings: the scratch player's file is gone"
    cmp -s "$shared/profiles/Ada.dat" "$work/Ada.before" || fail "$settings: the player's own file changed"
    if [ "${changed:-}" = changed ]; then
        cmp -s "$scratch" "$work/Ada.before" && fail "$settings: the seam did not act on the scratch player"
    fi
    echo "ok: $settings"
done
echo "PASS: every seam left the player's own file as it was"
