#!/bin/bash
# Runs one end-to-end test inside its private X server (xvfb-run starts this) and
# returns only when nothing the test started is still running, so that the X server
# never stops under a running game. Whatever is left is a fault of the test: it is
# stopped (SIGTERM, then SIGKILL) and the test fails.
# Usage: e2e_run.sh <command> [arguments...]
set -u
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
exit "$rc"
