#!/bin/bash
# End-to-end runs of the real program on a bare X server.
# Usage: e2e_spine.sh <start|second|second-folder|second-link|second-unreadable|second-nolock|
#        no-home|close|stop-term|stop-int|stop-hup|missing> <program> <close tool>
# The second start's rows put something the game cannot use at the lock file's name first:
# a folder, a link, or a file the player may not open (as root, who may open any file, the
# developer seam FERROWNIB_TEST_LOCK_REFUSED makes its open fail).
set -u
mode=$1
program=$(readlink -f "$2")
closer=$3
shots=${FERROWNIB_BUILD_DIR:-$(dirname "$program")}/e2e-shots
mkdir -p "$shots"

work=$(mktemp -d)
. "$(dirname "$0")/../support/e2e_lib.sh"
other=
trap 'stop_program "$pid"; stop_program "$other"; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/xdg
mkdir -p "$XDG_DATA_HOME"
data_dir="$XDG_DATA_HOME/Varnholt Games Quillmoor/Ferrow Nib"
pid=

# The program loads its whole data set at start-up: it runs beside the built one.
[ -e "$(dirname "$program")/Data/text/gametext.txt" ] || { echo "FAIL: the data set is not built"; exit 1; }

fail() { echo "FAIL: $*"; exit 1; }

# Waits until the window is mapped; fails after the given number of milliseconds (at the
# default patience; stretched with it).
wait_window() {
    local limit=$(($1 * e2e_patience / 4)) start now
    start=$(date +%s%3N)
    while :; do
        if ! running "$pid"; then
            echo "the program ended before its window showed:"
            cat "$work/out.txt" 2>/dev/null
            return 1
        fi
        if xwininfo -root -tree 2>/dev/null | grep -q '"Ferrow Nib'; then
            now=$(date +%s%3N)
            echo "window after $((now - start)) ms"
            return 0
        fi
        now=$(date +%s%3N)
        if [ $((now - start)) -gt "$limit" ]; then
            echo "no window after $limit ms; the program printed:"
            cat "$work/out.txt" 2>/dev/null
            echo "windows on the server:"
            xwininfo -root -tree 2>/dev/null | head -20
            return 1
        fi
        nap 0.05
    done
}

# Waits for the program to end; its exit code in $code.
ended() { ! running "$pid"; }
wait_exit() {
    wait_until 25 ended || fail "the program did not end"
    wait "$pid"
    code=$?
    pid=
}

windowed_settings() {
    mkdir -p "$data_dir"
    chmod 700 "$XDG_DATA_HOME/Varnholt Games Quillmoor" "$data_dir" 2>/dev/null
    printf 'FULL SCREEN=0\r\nDRIVER=1\r\n' >"$data_dir/ferrownib.ini"
}

start_program() {
    "$program" >"$work/out.txt" 2>&1 &
    pid=$!
}

case $mode in
second-*)
    mkdir -p "$data_dir"
    chmod 700 "$XDG_DATA_HOME/Varnholt Games Quillmoor" "$data_dir"
    lock="$data_dir/FerrowNib.lock"
    case $mode in
    second-folder) mkdir "$lock" ;;
    # No lock name at all can be used: only the folder's own lock keeps a second copy out.
    second-nolock) mkdir "$lock" "$data_dir/FerrowNib-2.lock" "$data_dir/FerrowNib-3.lock" ;;
    second-link) ln -s "$work/elsewhere" "$lock" ;;
    second-unreadable)
        : >"$lock"
        chmod 000 "$lock"
        [ "$(id -u)" = 0 ] && export FERROWNIB_TEST_LOCK_REFUSED=1
        ;;
    esac
    obstacle=$(ls -lad --time-style=full-iso "$lock")
    ;;
esac
case $mode in
start)
    start_program
    wait_window 30000 || fail "no window"
    # Past the first screen's fade-in: from one shot to the next only the loading screen's
    # drifting shapes move (a fade changes every pixel of the picture).
    win=root
    wait_until 100 window_steady 40000 || fail "the first screen did not come to rest"
    cp "$work/s.png" "$shots/start.png"
    kill -0 "$pid" 2>/dev/null || fail "the program ended by itself"
    ;;
second | second-*)
    start_program
    wait_window 30000 || fail "no window"
    # Another window over the game's (X lists the root's children topmost first): the
    # second copy brings the game's window back to the front.
    on_top() { xwininfo -root -children 2>/dev/null | grep -E '^ +0x' | head -1 | grep -q "$1"; }
    if command -v xlogo >/dev/null; then
        xlogo -geometry 1600x1200+0+0 >/dev/null 2>&1 &
        other=$!
        wait_until 100 on_top '"xlogo"' || fail "the other window did not come over the game's"
    else
        echo "no xlogo: the game's window is not covered before the second start"
    fi
    before=$(ls -la --time-style=full-iso "$data_dir")
    start=$(date +%s%3N)
    # It ends at once instead of loading; how long it took is only reported, as a loaded
    # machine stretches it.
    timeout $((10 * e2e_patience / 4)) "$program" >"$work/second.txt" 2>&1
    second=$?
    took=$(( $(date +%s%3N) - start ))
    echo "the second copy ended after $took ms"
    [ "$second" -eq 0 ] || fail "second copy ended with $second"
    [ "$(xwininfo -root -tree | grep -c '"Ferrow Nib')" -eq 1 ] || fail "the second copy opened a window"
    wait_until 50 on_top '"Ferrow Nib' || fail "the second copy did not bring the game's window to the front"
    stop_program "$other"
    other=
    kill -0 "$pid" 2>/dev/null || fail "the first copy ended"
    after=$(ls -la --time-style=full-iso "$data_dir")
    [ "$before" = "$after" ] || fail "the second copy touched the data folder"
    if [ "$mode" != second ]; then
        [ "$(ls -lad --time-style=full-iso "$lock")" = "$obstacle" ] || fail "what stood at the lock file's name was changed"
        [ -e "$work/elsewhere" ] && fail "a file was made through the link"
        grep -q 'FerrowNib.lock cannot be used' "$work/out.txt" || fail "the first copy did not say why it passed over the lock file"
    fi
    ;;
stop-term | stop-int | stop-hup)
    # A stop signal (SIGHUP: the terminal the game was started from closed) ends the game
    # as closing its window does: the player's progress saved, the clean-exit marker.
    windowed_settings
    printf 'PROFILE NAME=Anna\r\nINTRO=0\r\n' >>"$data_dir/ferrownib.ini"
    mkdir -p "$data_dir/profiles"
    cp "$(dirname "$0")/../flow/fixtures/Anna.dat" "$data_dir/profiles/Anna.dat"
    touch -d '2001-01-01' "$data_dir/profiles/Anna.dat"
    # A program started in the background by a script has SIGINT ignored (a terminal's
    # Ctrl+C reaches only what runs in its foreground): it gets it back, as there.
    env --default-signal=INT "$program" >"$work/out.txt" 2>&1 &
    pid=$!
    wait_window 30000 || fail "no window"
    # On the title the last player is loaded; the loading screen's continue button leads there.
    win=$(xdotool search --name '^Ferrow Nib' 2>/dev/null | head -1)
    on_title() { running "$pid" && window_shot && title_shown; }
    act_until 600 'click_at 400 500' on_title || fail "no title with the last player"
    kill "-${mode#stop-}" "$pid"
    wait_exit
    [ "$code" -eq 0 ] || { cat "$work/out.txt"; fail "exit code $code after SIG${mode#stop-}"; }
    [ -e "$data_dir/GoodExit.dat" ] || fail "no GoodExit.dat after SIG${mode#stop-}"
    [ "$(stat -c %Y "$data_dir/profiles/Anna.dat")" -gt "$(date -d 2001-01-02 +%s)" ] ||
        fail "the player's progress was not saved at SIG${mode#stop-}"
    [ "$(stat -c %s "$data_dir/profiles/Anna.dat")" = 12244 ] || fail "the saved profile is not whole"
    ;;
no-home)
    # A user with no HOME and no entry in the system's user list (a service's): the game
    # has nowhere to keep the player's files or its lock, says so and ends with code 1,
    # leaving nothing in the folder it was started from. Needs root to become such a user.
    if [ "$(id -u)" != 0 ]; then
        echo "SKIP: becoming a user without an entry in the user list needs root"
        exit 0
    fi
    uid=54321
    while getent passwd "$uid" >/dev/null; do uid=$((uid + 1)); done
    start_dir=$work/started-here
    mkdir -p "$start_dir"
    chown "$uid" "$start_dir"
    chmod 755 "$work"
    (cd "$start_dir" && env -u HOME -u XDG_DATA_HOME -u DISPLAY setpriv --reuid="$uid" --regid="$uid" --clear-groups \
        timeout $((20 * e2e_patience / 4)) "$program" >"$work/out.txt" 2>&1)
    code=$?
    cat "$work/out.txt"
    [ "$code" -eq 1 ] || fail "exit code $code without a home folder"
    grep -q 'home folder' "$work/out.txt" || fail "the game did not say it found no home folder"
    [ -z "$(ls -A "$start_dir")" ] || fail "files were made in the start folder: $(ls -A "$start_dir")"
    ;;
close)
    start_program
    wait_window 30000 || fail "no window"
    "$closer" "Ferrow Nib" || fail "could not ask the window to close"
    wait_exit
    [ "$code" -eq 0 ] || { cat "$work/out.txt"; fail "exit code $code after closing"; }
    [ -e "$data_dir/GoodExit.dat" ] || fail "no GoodExit.dat"
    ;;
missing)
    windowed_settings
    export FERROWNIB_TEST_MISSING_IMAGE=no_such_picture
    start_program
    wait_window 30000 || fail "no window"
    win=$(xdotool search --name "Ferrow Nib" | head -1)
    # The game's own box over the black window, drawn and standing still.
    box_shown() {
        running "$pid" || { cat "$work/out.txt"; fail "the program ended before the box was dismissed"; }
        window_steady 0 && e2e_pixels grey "$work/s.png" mean | awk '{ exit !(1000 * $1 > 5) }'
    }
    wait_until 100 box_shown || fail "no box about the missing picture"
    import -window root "$shots/missing-image.png"
    [ -e "$data_dir/ErrorLog.txt" ] && fail "the log was written before the box was dismissed"
    xdotool windowfocus --sync "$win" 2>/dev/null
    # Any key dismisses the box; a click, should the key not have reached it.
    act_until 50 'xdotool key --window "$win" space 2>/dev/null' ended || act_until 50 'click_at 400 300' ended
    wait_exit
    [ "$code" -eq 1 ] || fail "exit code $code after a fatal report"
    log="$data_dir/ErrorLog.txt"
    [ -e "$log" ] || fail "no ErrorLog.txt"
    sed -n 1p "$log" | grep -Eq '^Date: [0-9]{2} [A-Z][a-z]{2} [0-9]{4}'$'\r''$' || fail "date line: $(sed -n 1p "$log")"
    sed -n 2p "$log" | grep -Eq '^Time: [0-9]{2}:[0-9]{2}:[0-9]{2}'$'\r''$' || fail "time line"
    sed -n 3p "$log" | grep -q '^Error loading bitmap .*Data/graphics/no_such_picture' || fail "message: $(sed -n 3p "$log")"
    [ -e "$data_dir/GoodExit.dat" ] && fail "a fatal report wrote GoodExit.dat"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo PASS
