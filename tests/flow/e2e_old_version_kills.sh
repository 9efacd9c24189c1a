#!/bin/bash
# Kills the real program while it moves an older version's files into its dated folder
# ("Old version <date> <time>/"), at many points of the move: after its folder, after
# each file moved, after each player copied back. The developer seam
# FERROWNIB_TEST_OLD_VERSION_STEP_MS holds every step a moment and names it
# ("old version ..."), and the kill comes once the step chosen is named. The next start
# (a plain one) must finish the move: one old-version folder holding every file, every
# player back in the profiles folder whole, the last player on the title, and every
# player offered by the player manager.
# Usage: e2e_old_version_kills.sh <program>   (FERROWNIB_OLD_VERSION_KILLS=N: that many kills)
set -u
fixtures=$(cd "$(dirname "$0")/fixtures" && pwd)
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"
kills=${FERROWNIB_OLD_VERSION_KILLS:-6}
players=(Ada Bo Cy Dee Eli Tess)
# The folder, 8 files moved, "all moved", 6 players and the best scores copied back, "moved".
steps=18

# An older version's installation: its settings name it and Tess, six players this version
# reads, best scores and a test log.
old_installation() {
    private_user_folder "$work" 'FULL SCREEN=0' 'DRIVER=1' 'INTRO=0' 'PROFILE NAME=Tess'
    printf 'VERSION NO=0.97\r\n' >>"$shared/ferrownib.ini"
    mkdir -p "$shared/profiles"
    local p
    for p in "${players[@]}"; do cp "$fixtures/Anna.dat" "$shared/profiles/$p.dat"; done
    head -c 32 /dev/zero >"$shared/BestLevel.dat"
    printf 'the old log\r\n' >"$shared/Test Log.csv"
}

manager_shown() {
    running "$pid" || fail "the program ended"
    window_shot && e2e_pixels rgb "$work/s.png" 250 100 | awk '{ exit !($3 > 150 && $1 < 110) }'
}

# The start after the kill: the title with Tess, then the player manager with every player.
check_next_start() {
    local k=$1 p names
    : >"$work/out.txt"
    start_window
    on_title() {
        running "$pid" || fail "kill $k: the next start ended"
        window_shot && title_shown && return 0
        # The continue button of the loading screen; a click also closes the report's box.
        click_at 400 500
        return 1
    }
    wait_until 900 on_title || fail "kill $k: no title after the next start"
    act_until 100 'click_at 323 479' manager_shown || fail "kill $k: the player manager did not open"
    wait_line '^player manager ' 20 || fail "kill $k: the manager named no players"
    [ "$k" = 1 ] && cp "$work/s.png" "$shots/old-version-manager.png"
    names=$(grep -m1 '^player manager ' "$work/out.txt")
    [ "$names" = "player manager Ada, Bo, Cy, Dee, Eli, Tess" ] || fail "kill $k: the manager offered: $names"
    stop_program "$pid"
    pid=
    local folders=("$shared"/Old\ version\ *)
    [ "${#folders[@]}" = 1 ] && [ -d "${folders[0]}" ] || fail "kill $k: old-version folders: ${folders[*]}"
    for p in "${players[@]}"; do
        cmp -s "$fixtures/Anna.dat" "$shared/profiles/$p.dat" || fail "kill $k: $p is not back whole"
        cmp -s "$fixtures/Anna.dat" "${folders[0]}/profiles/$p.dat" || fail "kill $k: $p is not kept in the folder"
    done
    [ "$(cat "${folders[0]}/Test Log.csv")" = $'the old log\r' ] || fail "kill $k: the old test log is not kept"
    cmp -s "$shared/BestLevel.dat" "${folders[0]}/BestLevel.dat" 2>/dev/null ||
        [ -s "$shared/BestLevel.dat" ] || fail "kill $k: no best scores"
    [ -z "$(find "${folders[0]}" -name '*.txt')" ] || fail "kill $k: a marker was left: $(ls "${folders[0]}")"
    grep -q $'^VERSION NO=1.0\r$' "$shared/ferrownib.ini" || fail "kill $k: the settings do not name this version"
}

for i in $(seq "$kills"); do
    rm -rf "$work/xdg"
    old_installation
    # Spread over the steps, each kill at a random step of its own share of them.
    lo=$(((i - 1) * steps / kills + 1))
    hi=$((i * steps / kills))
    k=$((lo + RANDOM % (hi - lo + 1)))
    FERROWNIB_TEST_OLD_VERSION_STEP_MS=60 "$program" >"$work/out.txt" 2>&1 &
    pid=$!
    n=0
    for t in $(seq $((3000 * e2e_patience))); do
        n=$(grep -c '^old version ' "$work/out.txt")
        [ "$n" -ge "$k" ] && break
        running "$pid" || fail "kill $i: the program ended before step $k"
        nap 0.01
    done
    [ "$n" -ge "$k" ] || fail "kill $i: step $k never came"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    pid=
    echo "kill $i: after '$(grep '^old version ' "$work/out.txt" | tail -1)' (step $(grep -c '^old version ' "$work/out.txt") of $steps)"
    check_next_start "$i"
done
echo "PASS: $kills kills during the old-version move; every next start offered every player"
