#!/usr/bin/env bash
# How the game's sound holds on a real sound server: a private PulseAudio server with a
# null sink, recorded while the game plays, alone and beside busy loops. A benchmark that
# prints figures, never a test.
#
#   bench/sound_gaps.sh <program> [seconds] [loads] [display]
#
# <program> is a build with the developer seams (ci, dev) with Data/ beside it; seconds of
# music recorded (20), the counts of busy loops to run beside it ("0 8"), the X display to
# start a server of our own on (:151). For each load it prints the silent gaps of 5 ms or
# more in the recorded level music (count and longest), the samples at full scale, the sound
# server's CPU while it plays (percent of one core), and the load beside it: the runnable
# tasks while it records and the load average at its end; then the same for the intro (32 s
# of music and narration), whose full-scale samples are what counts there. Last, for each
# load, the time from a click to its sound (bench/sound_clicks.py): level 1 with the music
# off, a piece clicked 30 times (chosen and let go by turns, each with its sound), from the
# click's press to the sound's onset in the recording of the sink; median, least and most
# (CLICKS_RECORDING=<file> keeps the recording, see sound_clicks.py).
#
# The sound server is installed by hand for the measurement, not by scripts/packages.txt:
#   apt-get install --no-install-recommends pulseaudio pulseaudio-utils
# Everything it starts (the server, Xvfb, the game, the recorder, the busy loops) is stopped
# by process id when it ends.
set -euo pipefail
program=$(realpath "$1")
seconds=${2:-20}
loads=${3:-"0 8"}
display=${4:-:151}
here=$(cd "$(dirname "$0")" && pwd)
for tool in pulseaudio parec pactl Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || {
        echo "sound_gaps: $tool is missing (see the head of this script)" >&2
        exit 1
    }
done

work=$(mktemp -d)
pids=()
stop_all() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    pids=()
}
finish() {
    stop_all
    [[ -n ${server_pid:-} ]] && { kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; }
    [[ -n ${x_pid:-} ]] && { kill "$x_pid" 2>/dev/null || true; wait "$x_pid" 2>/dev/null || true; }
    rm -rf "$work"
}
trap finish EXIT

# A server of our own, one null sink.
. "$here/../tests/support/pulse_server.sh"
start_pulse_server "$work" measure
server_pid=$pulse_pid
for _ in $(seq 100); do pulse_server_up && break; sleep 0.1; done
pactl info >/dev/null || { cat "$work/pulse.log" >&2; exit 1; }
pactl set-default-sink measure

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
x_pid=$!
for _ in $(seq 100); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Plays until `wait_for` is printed (at once when it is empty), records `secs` seconds of the sink and prints the
# figures: gaps, longest gap in ms, full-scale samples, server CPU %.
record() {
    local name=$1 secs=$2 wait_for=$3
    shift 3
    local data=$work/$name-data log=$work/$name.log raw=$work/$name.raw
    rm -rf "$data" && mkdir -p "$data"
    env DISPLAY="$display" XDG_DATA_HOME="$data" SDL_AUDIODRIVER=pulseaudio LP_NUM_THREADS=1 "$@" \
        "$program" >"$log" 2>&1 &
    local game=$!
    pids+=("$game")
    if [[ -n $wait_for ]]; then
        for _ in $(seq 600); do grep -q -- "$wait_for" "$log" && break; sleep 0.1; done
        grep -q -- "$wait_for" "$log" || { echo "sound_gaps: the game never printed '$wait_for'" >&2; cat "$log" >&2; exit 1; }
    fi
    local before at
    before=$(cpu_ticks "$server_pid")
    at=$(date +%s.%N)
    # The machine's load while it records: the runnable tasks, twice a second (the sampler
    # itself not counted).
    (while :; do awk '/^procs_running/ { print $2 - 1 }' /proc/stat; sleep 0.5; done >"$work/$name.load") &
    local sampler=$!
    timeout "$secs" parec -d measure.monitor --format=s16le --rate=44100 --channels=2 --raw >"$raw" || true
    kill "$sampler" 2>/dev/null || true
    wait "$sampler" 2>/dev/null || true
    local ticks wall
    ticks=$(($(cpu_ticks "$server_pid") - before))
    wall=$(python3 -c "import sys; print(float(sys.argv[1]) - float(sys.argv[2]))" "$(date +%s.%N)" "$at")
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    python3 "$here/sound_gaps.py" "$raw" "$ticks" "$(getconf CLK_TCK)" "$wall"
    echo ", runnable tasks $(awk '{ n += $1 } END { printf "%.1f", n / NR }' "$work/$name.load")"
}

echo "program $program, $seconds s of level music, then 32 s of the intro"
for load in $loads; do
    for _ in $(seq "$load"); do
        sh -c 'while :; do :; done' &
        pids+=("$!")
    done
    figures=$(record level "$seconds" '^hint \|^move ' FERROWNIB_LEVEL=1 FERROWNIB_TEST_PLAY_MODE=relaxed)
    echo "busy loops $load: ${figures//$'\n'/}, load average $(cut -d' ' -f1 /proc/loadavg)"
    stop_all
done
figures=$(record intro 32 '')
echo "intro (it has silences of its own; its full-scale samples are what counts): ${figures//$'\n'/}"

# Clicks on level 1's board with the music off: the settings file the game would write, but
# for the music.
clicks() {
    local data=$work/clicks-data log=$work/clicks.log
    rm -rf "$data" && mkdir -p "$data/Varnholt Games Quillmoor/Ferrow Nib"
    printf '%s\n' "VERSION NO=1.0" "FULL SCREEN=1" "SOUND=1" "MUSIC=0" "SPEECH=1" "SOUND VOLUME=100" \
        "MUSIC VOLUME=80" "SPEECH VOLUME=80" "FADE=1" "PARTICLES=80" "PORTAL SPLASH=0" "PORTAL SPLASH2=0" \
        "INTRO=1" "VSYNC=1" "DRIVER=1" "SOUND DRIVER=OpenAL Generic Software" >"$data/Varnholt Games Quillmoor/Ferrow Nib/ferrownib.ini"
    env DISPLAY="$display" XDG_DATA_HOME="$data" SDL_AUDIODRIVER=pulseaudio LP_NUM_THREADS=1 FERROWNIB_LEVEL=1 \
        FERROWNIB_TEST_PLAY_MODE=relaxed "$program" >"$log" 2>&1 &
    local game=$!
    pids+=("$game")
    # The hint scroll clicked away (again while it stands), until the board offers a move.
    local move=""
    for _ in $(seq 600); do
        move=$(grep -m1 '^move ' "$log" || true)
        [[ -n $move ]] && break
        local hx hy
        read -r _ _ hx hy < <(grep -m1 '^hint ' "$log" || true)
        [[ -n ${hy:-} ]] && DISPLAY=$display xdotool mousemove "$hx" "$hy" click 1
        sleep 0.3
    done
    [[ -n $move ]] || { echo "sound_gaps: the game never offered a move" >&2; cat "$log" >&2; exit 1; }
    local x y keep=()
    read -r _ x y _ <<<"$move"
    [[ -n ${CLICKS_RECORDING:-} ]] && keep=("$CLICKS_RECORDING")
    python3 "$here/sound_clicks.py" "$display" "$x" "$y" 30 measure.monitor "${keep[@]}"
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
}
for load in $loads; do
    for _ in $(seq "$load"); do
        sh -c 'while :; do :; done' &
        pids+=("$!")
    done
    echo "busy loops $load: $(clicks), load average $(cut -d' ' -f1 /proc/loadavg)"
    stop_all
done
