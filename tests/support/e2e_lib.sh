# Shell helpers of the end-to-end scripts; source it: . "$(dirname "$0")/../support/e2e_lib.sh"

# Whether a process runs (a zombie waiting for its parent does not). Read from /proc without
# starting a program: the scripts ask it in every round of their waits.
running() {
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    stat=${stat##*) } # the state follows the program's name in brackets
    [ "${stat:0:1}" != Z ]
}

# Waits the seconds given (fractions too) without starting a program: a read that times
# out on a pipe that never brings anything, as the scripts wait a tenth of a second again
# and again.
exec {e2e_nap_fd}<> <(:)
nap() { read -rt "$1" -u "$e2e_nap_fd" _ || true; }

# Stops a program the script started and returns only once it has ended: SIGTERM,
# then SIGKILL when it is still there after five seconds. No program may outlive its
# test, or the X server would stop under it.
stop_program() {
    local p=$1
    [ -n "$p" ] || return 0
    kill "$p" 2>/dev/null
    for _ in $(seq 50); do
        running "$p" || break
        nap 0.1
    done
    kill -9 "$p" 2>/dev/null
    while running "$p"; do nap 0.05; done
    wait "$p" 2>/dev/null
    return 0
}

# Gives the game a private user folder below the folder given ($XDG_DATA_HOME), its
# data folder in $shared, silent audio, and a settings file of the further lines given
# (each ended by CR LF as the game writes them). Unless the lines say otherwise the
# studio's splash and the intro are off ('FADE=0', 'INTRO=0'): the game goes straight to
# the loading screen.
private_user_folder() {
    export XDG_DATA_HOME=$1/xdg
    export SDL_AUDIODRIVER=dummy
    shared="$XDG_DATA_HOME/Varnholt Games Quillmoor/Ferrow Nib"
    (umask 077 && mkdir -p "$shared")
    shift
    local lines=("$@")
    printf '%s\n' "${lines[@]}" | grep -qi '^FADE=' || lines+=('FADE=0')
    printf '%s\n' "${lines[@]}" | grep -qi '^INTRO=' || lines+=('INTRO=0')
    printf '%s\r\n' "${lines[@]}" >"$shared/ferrownib.ini"
    return 0
}

# Every deadline of these helpers is stretched by this factor (FERROWNIB_E2E_PATIENCE, 4
# unless set): a deadline only ends a test that is failing anyway, and tests that run in
# parallel on a loaded machine may take several times as long as on a quiet one.
e2e_patience=${FERROWNIB_E2E_PATIENCE:-4}

# Runs a check again and again until it holds: true then, false after the given number
# of tenths of a second (times the patience). Scripts wait on what they can see this way,
# never on a fixed sleep, so a slow machine only makes a test slower.
# Usage: wait_until <tenths> <command...>
wait_until() {
    local limit=$(($1 * e2e_patience)) i
    shift
    for i in $(seq "$limit"); do
        "$@" && return 0
        nap 0.1
    done
    return 1
}

# Waits until the program's output ($work/out.txt) holds a line matching the pattern: false
# after the seconds given; the script's `fail` when the program ($pid) has ended.
wait_line() {
    local pattern=$1 limit=$2 i
    for i in $(seq 1 $((limit * 20 * e2e_patience))); do
        grep -Eq "$pattern" "$work/out.txt" && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended"
        nap 0.05
    done
    return 1
}

# Waits for the developer entry's line of a hint scroll at rest ("hint <n> <x> <y>", the
# middle of its OK button in window coordinates) after the `count` - 1 it has printed
# before, and clicks that button in the window $win. False when no such line comes in
# the seconds given.
# Usage: click_hint_ok <count> <seconds>
click_hint_ok() {
    local count=$1 limit=$2 i line
    for i in $(seq 1 $((limit * 20 * e2e_patience))); do
        line=$(grep -E '^hint ' "$work/out.txt" | sed -n "${count}p")
        [ -n "$line" ] && break
        kill -0 "$pid" 2>/dev/null || fail "the program ended"
        nap 0.05
    done
    [ -n "$line" ] || return 1
    set -- $line
    click_at "$3" "$4"
}

# Moves the pointer to a point of the window $win and clicks there. The game takes the move
# and the press in the same tick (a button looks at where the pointer is when it is hit),
# so nothing has to come between them.
click_at() { xdotool mousemove --window "$win" "$1" "$2" click 1 2>/dev/null; }

# The time now in tenths of a second, into the variable named (no program started).
tenths_now() {
    local t=${EPOCHREALTIME/[.,]/}
    printf -v "$1" %d $((t / 100000))
}

# The one way a script acts on a screen that may still move (a dialog, a menu, a scroll, a
# slide, a fade) and forgets what it was sent meanwhile: the action (a click, a key; a
# command line run as it stands) again and again until the check holds. Never more often
# than a slow screen could take it: the first send gets a moment (0.3 s, times the
# patience) for its effect to show, each later one twice as long. True once the check
# holds; false once it still fails when the tenths of a second given (times the patience)
# have passed, which a last wait never overruns. An action that must not land on the
# screen that follows acts only while its own screen shows ('menu_open && click_at 399
# 451'). Where the program tells scripts that a screen has come to rest (a developer-seam
# line), a script may wait for that line instead and act once.
# Usage: act_until <tenths> <action> <check...>
act_until() {
    # (Names of its own: the action and the check see the caller's variables.)
    local e2e_action=$2 e2e_gap=$((3 * e2e_patience)) e2e_now e2e_end e2e_next
    tenths_now e2e_now
    e2e_end=$((e2e_now + $1 * e2e_patience))
    shift 2
    while :; do
        eval "$e2e_action"
        e2e_next=$((e2e_now + e2e_gap < e2e_end ? e2e_now + e2e_gap : e2e_end))
        while :; do
            "$@" && return 0
            tenths_now e2e_now
            [ "$e2e_now" -lt "$e2e_next" ] || break
            nap 0.1
        done
        [ "$e2e_now" -lt "$e2e_end" ] || return 1
        e2e_gap=$((6 * e2e_patience))
    done
}

# The number of pixels in which two pictures differ (10 % fuzz), within the box given
# (WxH+X+Y; the whole picture when left out).
# Usage: pixels_differ <picture> <picture> [box]
pixels_differ() { e2e_pixels differ "$1" "$2" ${3:+--box "$3"}; }

# Whether the window, taken now into $work/s.png, differs from the picture given in more
# than the number of pixels given, within the box given (the whole window when left out).
# Usage: picture_changed <picture> <pixels> [box]
picture_changed() {
    local n
    window_shot && n=$(pixels_differ "$1" "$work/s.png" "${3:-}") && [ "$n" -gt "$2" ] 2>/dev/null
}

# Whether the window stands still: two pictures of it in a row (the last in $work/s.png)
# differ in no more than the pixels given (the pointer, a glint), within the box given
# (the whole window when left out). Scripts wait on it for a slide or a fade to end.
# Usage: wait_until <tenths> window_still [pixels] [box]
window_still() {
    local n
    window_shot && cp "$work/s.png" "$work/still.png" && window_shot &&
        n=$(pixels_differ "$work/still.png" "$work/s.png" "${2:-}") && [ "$n" -le "${1:-200}" ] 2>/dev/null
}

# A logical 800x600 screenshot of the window at X, Y of WIDTH by HEIGHT into the file given.
shot() { e2e_pixels shot root "$1" "${WIDTH}x${HEIGHT}+${X}+${Y}" --logical || fail "no screenshot"; }

# A private user folder (private_user_folder with the settings lines given) whose current
# player Ada is the fixture profile, with her bytes as they were in $work/Ada.before.
# Usage: fixture_player_ada [settings lines...]
fixture_player_ada() {
    private_user_folder "$work" "$@" 'PROFILE NAME=Ada'
    mkdir -p "$shared/profiles"
    cp "$(dirname "${BASH_SOURCE[0]}")/../flow/fixtures/Anna.dat" "$shared/profiles/Ada.dat"
    cp "$shared/profiles/Ada.dat" "$work/Ada.before"
}

# Whether the game's window is there: $win then. (A search that waits with --sync can end
# early on an X error while other windows come and go, so it is asked again and again.)
game_window_found() {
    win=$(xdotool search --name '^Ferrow Nib' 2>/dev/null | head -1)
    [ -n "$win" ]
}

# Starts $program with its output in $work/out.txt: $pid, and $win once its window is there.
start_window() {
    "$program" >"$work/out.txt" 2>&1 &
    pid=$!
    wait_until 300 game_window_found || fail "no window"
}

# The scripts' picture tool (tests/support/E2ePixels.cpp, built beside the game): it takes
# the window's picture and answers what a script asks of it in a few milliseconds, where
# ImageMagick's start alone takes fifty, and the scripts ask again and again while they
# wait. Its pictures are PNGs written without compression, quick to write and read back.
# Usage: e2e_pixels shot|rgb|differ|grey ...
e2e_pixels() { "${FERROWNIB_E2E_PIXELS:-${FERROWNIB_BUILD_DIR:-.}/e2e_pixels}" "$@"; }

# The window $win as it is now into $work/s.png, without scaling.
window_shot() { e2e_pixels shot "$win" "$work/s.png" 2>/dev/null; }

# The colour at a point of $work/s.png as "r g b" (0 to 255).
rgb_at() { e2e_pixels rgb "$work/s.png" "$1" "$2"; }

# Whether the colour at a point of $work/s.png lies in the ranges given, channel by
# channel: r g b each a range lo-hi.
# Usage: colour_at <x> <y> <r lo-hi> <g lo-hi> <b lo-hi>
colour_at() {
    local x=$1 y=$2 r g b
    read -r r g b <<<"$(rgb_at "$x" "$y")"
    [ "$r" -ge "${3%-*}" ] && [ "$r" -le "${3#*-}" ] && [ "$g" -ge "${4%-*}" ] && [ "$g" -le "${4#*-}" ] &&
        [ "$b" -ge "${5%-*}" ] && [ "$b" -le "${5#*-}" ]
}

# Whether the title shows in $work/s.png (at any window size): its light ceiling along the
# top and the teal wall at the left, undimmed: no dialog is open over it.
title_shown() {
    local r g b r2 g2 b2
    read -r r g b r2 g2 b2 <<<"$(e2e_pixels rgb "$work/s.png" --logical 300 8 40 330 2>/dev/null | tr '\n' ' ')"
    [ -n "$b2" ] && [ "$r" -gt 190 ] && [ "$g" -gt 180 ] && [ "$b" -gt 160 ] &&
        [ "$g2" -gt $((r2 + 30)) ] && [ "$b2" -gt $((r2 + 20)) ]
}

# Makes the new player named $1 the way a player does on a first start: through the
# title's name prompt (green; typed into once the program says it is at rest), then the
# relaxed mode; waits for the file in $2, then stops the program.
make_new_player() {
    local name=$1 file=$2
    prompt_up() {
        running "$pid" || fail "the program ended by itself"
        window_shot || return 1
        local r g b
        read -r r g b <<<"$(rgb_at 250 215)"
        [ "$g" -gt 150 ] && [ "$r" -lt 120 ]
    }
    start_window
    act_until 600 'click_at 400 500' prompt_up || fail "the first start did not ask for a name"
    # The prompt shows while it still slides in, and takes no keys until it is at rest.
    wait_line '^name prompt$' 20 || fail "the name prompt did not come to rest"
    xdotool type --window "$win" --delay 60 "$name"
    xdotool key --window "$win" Return
    # The mode question comes up after the name (its orange plate slides in): "n" (relaxed)
    # until the player is saved.
    mode_asked() { running "$pid" && window_shot && colour_at 250 150 201-255 101-255 0-109; }
    wait_until 100 mode_asked || fail "the play mode was not asked after the name $name"
    act_until 100 'xdotool key --window "$win" n' test -f "$file" || fail "no player $name was saved"
    stop_program "$pid"
    pid=
}

# The common start of a script: $program (the absolute path of the first argument),
# $shots (the build's e2e-shots folder), a private $work folder removed at the end with
# the program ($pid) stopped first, and a `fail` that shows what the program printed
# (a script may define its own after this). The script fails at once when the file that
# shows the data set is built is missing.
# Usage: e2e_begin <program> <a file of the built data set>
e2e_begin() {
    program=$(readlink -f "$1")
    shots=${FERROWNIB_BUILD_DIR:-$(dirname "$program")}/e2e-shots
    mkdir -p "$shots"
    [ -e "$2" ] || {
        echo "FAIL: the data set is not built"
        exit 1
    }
    work=$(mktemp -d)
    pid=
    trap 'stop_program "$pid"; rm -rf "$work"' EXIT
}

fail() {
    echo "FAIL: $*"
    echo "--- program output:"
    cat "$work/out.txt" 2>/dev/null
    exit 1
}

# Makes $program a copy of the program beside a copy of its data set (hard links) in which
# level 1 has no gunk, so that its first move wins it. Usage: winnable_level_one <program>
winnable_level_one() {
    local built case_dir layout
    built=$(dirname "$(readlink -f "$1")")
    case_dir=$work/case
    mkdir -p "$case_dir"
    cp -l "$(readlink -f "$1")" "$case_dir/ferrownib"
    cp -al "$(readlink -f "$built/Data")" "$case_dir/Data"
    layout=$case_dir/Data/levels/layouts/level001.txt
    sed -e 's/^Gunk Goal=.*/Gunk Goal=0\r/' -e '/^Active\/Gunk Cells:/,/^Crud Cells:/ s/2/1/g' "$layout" >"$work/level001.txt"
    rm "$layout" && mv "$work/level001.txt" "$layout"
    program=$case_dir/ferrownib
}

# Waits on what a script sees rather than on the time an input may take.
# `mark` notes how many lines the program ($work/out.txt) has printed so far; `said_since`
# tells whether it has printed the line given since then.
mark() { seen=$(wc -l <"$work/out.txt"); }
said_since() { tail -n +$((seen + 1)) "$work/out.txt" | grep -qxF "$1"; }

# Whether the window $win looks the same in two shots one after the other, but for at
# most the number of pixels given (a blinking caret, a sparkle): no fade, slide or fall is
# under way. The later shot is in $work/s.png then.
# Usage: window_steady [pixels]
window_steady() {
    local n
    window_shot || return 1
    mv "$work/s.png" "$work/steady.png"
    window_shot || return 1
    n=$(e2e_pixels differ "$work/s.png" "$work/steady.png" --fuzz 0) && [ "$n" -le "${1:-0}" ]
}

# Presses Esc, then Y, in the game's window again and again (act_until) until the program
# ($pid) has ended: keys pressed while the resources load are forgotten, Esc continues from
# the loading screen and asks on the title whether to leave, and Y says yes. False when the
# program still runs after the rounds given (60 unless given) of a second times the patience.
leave_by_keys() {
    e2e_leave_key=y
    act_until $((${1:-60} * 10)) leave_key eval '! running "$pid"'
}
leave_key() {
    [ "$e2e_leave_key" = y ] && e2e_leave_key=Escape || e2e_leave_key=y
    press_key "$e2e_leave_key"
}
# A key to the game's window, focused first (for a program whose window may not take
# keys sent to it unfocused).
press_key() { timeout 10 xdotool search --name 'Ferrow Nib' windowfocus --sync %1 key "$1" 2>/dev/null; }
