#!/bin/bash
# The game against its references, side by side in one run, as its speed is judged: each
# figure of the game is taken right after the same figure of its reference (ABAB), in
# several rounds, and the ratios are the medians of the rounds' own ratios, with the
# machine's one-minute load beside them.
#   - start-up: the loading screen's first frame and the loaded screen against a bare
#     SDL2 + GL 3.3 window's first frame (bench_bare_window);
#   - memory: a level's resident memory against the bare window's;
#   - beside both, the same figures of the bare window drawing one textured quad through a
#     GLSL program (bench_bare_window draw): what the driver charges for drawing anything;
#   - idle: the CPU of each screen at rest against the peer's board at rest, when the
#     peer (Debian's package gweled, for measuring only) is installed.
# Every program runs on an X server of this script's own with the same null sound device
# (ALSA's null output), one at a time.
# Usage: bash bench/side_by_side.sh [build folder, default build/ci] [rounds, default 3]
#        [seconds of each idle and level run, default 5]
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$(readlink -f "${1:-$here/../build/ci}")
rounds=${2:-3}
seconds=${3:-5}
game=$build/bench_level
bare=$build/bench_bare_window
peer=$(command -v gweled || { [ -x /usr/games/gweled ] && echo /usr/games/gweled; })
for p in "$game" "$bare"; do
    [ -x "$p" ] || { echo "side_by_side: no $p; build the ci preset (bench_level, bench_bare_window) first"; exit 1; }
done

. "$here/../tests/support/x_server.sh"
work=$(mktemp -d)
peer_pid=
cleanup() {
    if [ -n "$peer_pid" ]; then kill "$peer_pid" 2>/dev/null; wait "$peer_pid" 2>/dev/null; fi
    if [ -n "${x_server:-}" ]; then kill "$x_server" 2>/dev/null; wait "$x_server" 2>/dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT
start_x_server 1920x1080 || { echo "side_by_side: the X server did not start"; exit 1; }

# The peer's home: its settings and scores stay here, and ALSA's default output is null.
mkdir -p "$work/home"
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$work/home/.asoundrc"
null_sound=(SDL_AUDIODRIVER=alsa AUDIODEV=null)

load() { cut -d' ' -f1 /proc/loadavg; }
# The value of key $2 in the "R k=v ..." line $1.
val() { sed -nE "s/.* $2=([-0-9.]+).*/\1/p" <<<" $1" | head -1; }
# Appends a figure to the list named $1.
keep() { [ -n "$2" ] && echo "$2" >>"$work/$1"; }
ratio() { [ -n "$1" ] && [ -n "$2" ] && awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b }'; }
# "median (min-max)" of the list named $1, with printf format $2; "n/a" when empty.
spread() {
    [ -s "$work/$1" ] || { echo "n/a"; return; }
    sort -g "$work/$1" | awk -v f="$2" '{ v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf f " (" f "-" f ")", m, v[1], v[NR] }'
}

# One run of the bare window: its "R first=... rss=..." line; "draw" as $1 draws a quad.
run_bare() { FERROWNIB_BENCH_LAUNCH=$EPOCHREALTIME "$bare" "$@" 2>/dev/null | grep '^R ' | head -1; }
# One run of the game's bench program with arguments "$@": its "R ..." line.
run_game() {
    (cd "$build" && env "${null_sound[@]}" FERROWNIB_BENCH_LAUNCH=$EPOCHREALTIME "$game" "$@" 2>/dev/null) |
        grep '^R ' | head -1
}
# The CPU time of every thread of process $1 so far, in nanoseconds.
cpu_ns() {
    local t=0 f a rest
    for f in /proc/"$1"/task/*/schedstat; do
        read -r a rest <"$f" 2>/dev/null && t=$((t + a))
    done
    echo "$t"
}
# The peer on a new game's board, untouched: the CPU share of a core it takes for the
# run's seconds after settling, into $peer_now (empty when it did not start).
run_peer() {
    peer_now=
    HOME=$work/home "$peer" >/dev/null 2>&1 &
    peer_pid=$!
    local win
    win=$(timeout 30 xdotool search --sync --pid "$peer_pid" 2>/dev/null | tail -1)
    if [ -z "$win" ]; then
        kill "$peer_pid" 2>/dev/null
        wait "$peer_pid" 2>/dev/null
        peer_pid=
        return 1
    fi
    sleep 1
    # "Normal" on its welcome page starts a game.
    xdotool mousemove --window "$win" 50 178 click 1 2>/dev/null
    sleep 3
    local a b t0 t1
    a=$(cpu_ns "$peer_pid") t0=$EPOCHREALTIME
    sleep "$seconds"
    b=$(cpu_ns "$peer_pid") t1=$EPOCHREALTIME
    kill "$peer_pid" 2>/dev/null
    wait "$peer_pid" 2>/dev/null
    peer_pid=
    peer_now=$(awk -v n=$((b - a)) -v t0="$t0" -v t1="$t1" 'BEGIN { printf "%.2f", n / 1e9 / (t1 - t0) * 100 }')
}

states=(loaded title level office calendar shop relaxed)
echo "side by side: $rounds rounds, ${seconds} s a run; peer: ${peer:-not installed}; $(nproc) cores"
for ((r = 1; r <= rounds; ++r)); do
    echo "round $r of $rounds, load $(load)"
    # Start-up: the bare window, then the game.
    for _ in 1 2; do
        keep load_start "$(load)"
        a=$(run_bare) d=$(run_bare draw) b=$(run_game startup)
        keep bare_first "$(val "$a" first)"
        keep draw_first "$(val "$d" first)"
        keep draw_ratio_first "$(ratio "$(val "$d" first)" "$(val "$a" first)")"
        keep game_first "$(val "$b" first)"
        keep game_loaded "$(val "$b" loaded)"
        keep start_ratio_first "$(ratio "$(val "$b" first)" "$(val "$a" first)")"
        keep start_ratio_loaded "$(ratio "$(val "$b" loaded)" "$(val "$a" first)")"
    done
    # Memory: the bare window, then a level played with the pointer moving.
    for lv in 1 171; do
        keep load_memory "$(load)"
        a=$(run_bare) d=$(run_bare draw) b=$(run_game level "$lv" "$seconds" 800x600)
        keep bare_rss "$(val "$a" rss)"
        keep draw_rss "$(val "$d" rss)"
        [ -n "$(val "$d" rss)" ] && [ -n "$(val "$a" rss)" ] &&
            keep draw_over "$(awk -v g="$(val "$d" rss)" -v w="$(val "$a" rss)" 'BEGIN { printf "%.1f", g - w }')"
        keep "rss_$lv" "$(val "$b" rss)"
        [ -n "$(val "$b" rss)" ] && [ -n "$(val "$a" rss)" ] &&
            keep "over_$lv" "$(awk -v g="$(val "$b" rss)" -v w="$(val "$a" rss)" 'BEGIN { printf "%.1f", g - w }')"
    done
    # Idle: the peer at rest, then each screen of the game at rest.
    for s in "${states[@]}"; do
        keep load_idle "$(load)"
        p=
        [ -n "$peer" ] && run_peer && p=$peer_now && keep peer_cpu "$p"
        b=$(run_game idle "$s" "$seconds")
        keep "cpu_$s" "$(val "$b" cpu)"
        [ "$s" = level ] && keep rss_idle_level "$(val "$b" rss)"
        [ -n "$p" ] && keep "ratio_$s" "$(ratio "$(val "$b" cpu)" "$p")"
    done
done

echo
echo "every figure: median (min-max) of the rounds; a ratio is the median of each round's own ratio"
echo
echo "start-up, ms from the launch (load $(spread load_start %.1f))"
echo "  bare window's first frame      $(spread bare_first %.0f)"
echo "  loading screen's first frame   $(spread game_first %.0f)   ratio $(spread start_ratio_first %.2f)   (goal: at most 1.3)"
echo "  loaded screen                  $(spread game_loaded %.0f)   ratio $(spread start_ratio_loaded %.2f)   (goal: at most 1.8)"
echo "  drawing window's first frame   $(spread draw_first %.0f)   ratio $(spread draw_ratio_first %.2f)   (the driver's floor for a first picture)"
echo
echo "memory, resident MB (load $(spread load_memory %.1f))"
echo "  bare window                    $(spread bare_rss %.1f)"
echo "  drawing window                 $(spread draw_rss %.1f)   over the bare window $(spread draw_over %.1f)   (the driver's floor for drawing)"
for lv in 1 171; do
    printf '  %-30s %s   over the bare window %s   (goal: at most 30)\n' "level $lv at 800x600, playing" \
        "$(spread "rss_$lv" %.1f)" "$(spread "over_$lv" %.1f)"
done
echo "  level 1 at rest                $(spread rss_idle_level %.1f)"
echo
echo "idle, % of a core (load $(spread load_idle %.1f))"
echo "  peer's board at rest           $(spread peer_cpu %.2f)"
for s in "${states[@]}"; do
    goal="at most 2"
    [ "$s" = level ] || [ "$s" = relaxed ] && goal="at most 3"
    printf '  %-30s %s   ratio %s   (goal: %s)\n' "$s" "$(spread "cpu_$s" %.2f)" "$(spread "ratio_$s" %.2f)" "$goal"
done
