#!/bin/bash
# Runs one end-to-end test and returns only when nothing the test started is still
# running, so that its X server never stops under a running game. Whatever is left is a
# fault of the test: it is stopped (SIGTERM, then SIGKILL) and the test fails.
#
# With --x-server the test gets an X server of its own first (x_server.sh), stopped when
# the test is over.
# Usage: e2e_run.sh [--x-server] <command> [arguments...]
set -u

server=
if [ "${1:-}" = --x-server ]; then
    shift
    . "$(dirname "$0")/x_server.sh"
    start_x_server 1280x1024 || { echo "FAIL: the X server did not start" && exit 1; }
    server=$x_server
fi

stop_server() {
    [ -n "$server" ] || return 0
    kill -TERM "$server" 2>/dev/null
    for _ in $(seq 50); do
        kill -0 "$server" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    server=
}
# A runner stopped from outside (a test's time is up) takes its server with it.
trap 'stop_server; exit 1' TERM INT HUP

set -m # the test gets a process group of its own, which holds everything it starts
"$@" &
group=$!
wait "$group"
rc=$?

# Members of the group that still run (zombies waiting for their reaper do not count).
left() {
    local p state
    for p in $(pgrep -g "$group"); do
        state=$(ps -o stat= -p "$p" 2>/dev/null) || continue
        [ "${state:0:1}" = Z ] || echo "$p"
    done
}

if [ -n "$(left)" ]; then
    echo "FAIL: the test left processes behind:"
    for p in $(left); do ps -o pid=,args= -p "$p"; done
    kill -TERM -- "-$group" 2>/dev/null
    for _ in $(seq 50); do
        [ -z "$(left)" ] && break
        sleep 0.1
    done
    kill -KILL -- "-$group" 2>/dev/null
    while [ -n "$(left)" ]; do sleep 0.1; done
    rc=1
fi
stop_server
exit "$rc"
