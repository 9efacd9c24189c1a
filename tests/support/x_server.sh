# An X server of a test's own (sourced by the e2e runner, the tests that start their own
# server and the gallery). Xvfb picks a free display number itself and writes it down once
# it accepts connections (-displayfd), so scripts started at the same moment never race
# for a number and never talk to a server that is not ready yet. -noreset keeps it from
# resetting when its last client goes: SDL opens and closes a first connection to probe
# the display, and a server resetting at that moment refuses the game's real one.
# start_x_server <width>x<height> [<width>x<height> of screen 1...]: sets x_server (the
# server's process) and exports DISPLAY (its first screen); false, with nothing left
# running, when the server does not come up in a minute.
start_x_server() {
    local ready number= screens=() size
    for size in "$@"; do screens+=(-screen "$((${#screens[@]} / 3))" "${size}x24"); done
    ready=$(mktemp -u "${TMPDIR:-/tmp}/ferrownib-x.XXXXXX")
    mkfifo -m 600 "$ready" || return 1
    Xvfb -displayfd 3 "${screens[@]}" -nolisten tcp -noreset 3>"$ready" 2>/dev/null &
    x_server=$!
    # Up to a minute: on a loaded machine a server can take its time to come up.
    read -r -t 60 number <"$ready"
    rm -f "$ready"
    if [ -z "$number" ]; then
        kill -KILL "$x_server" 2>/dev/null
        wait "$x_server" 2>/dev/null
        x_server=
        return 1
    fi
    export DISPLAY=:$number
    unset WAYLAND_DISPLAY XAUTHORITY
}
