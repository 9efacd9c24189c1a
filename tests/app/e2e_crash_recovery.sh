#!/bin/bash
# Crash recovery of the settings in the real program: a setting is changed (Alt+Enter
# switches to full screen), the program is killed with SIGKILL, and the next start
# restores the default settings, keeps the player's name and says "Default ini file
# restored!". A start after that finds nothing to restore and ends cleanly.
# Usage: e2e_crash_recovery.sh <path of the ferrownib program> <the default settings file>
set -u
program=$1
defaults=$2
work=$(mktemp -d)
. "$(dirname "$0")/../support/e2e_lib.sh"
trap 'stop_program "$pid"; rm -rf "$work"' EXIT
pid=

fail() {
    echo "FAIL: $*"
    for log in "$work"/run*.txt; do [ -f "$log" ] && { echo "--- $log"; cat "$log"; }; done
    exit 1
}

# A private copy beside the built data set with the default settings given, and a
# private user folder.
cp "$program" "$work/ferrownib"
mkdir -p "$work/Data"
for entry in "$(dirname "$(readlink -f "$program")")"/Data/*; do
    [ "$(basename "$entry")" = Default.ini ] || ln -s "$entry" "$work/Data/"
done
cp "$defaults" "$work/Data/Default.ini"
export XDG_DATA_HOME="$work/user"
export SDL_AUDIODRIVER=dummy
shared="$XDG_DATA_HOME/Varnholt Games Quillmoor/Ferrow Nib"
settings="$shared/ferrownib.ini"
(umask 077 && mkdir -p "$shared")

# The last player's name, a windowed start and a music volume of our own (the OpenGL
# driver too, so that the start itself changes nothing).
printf 'FULL SCREEN=0\r\nDRIVER=1\r\nMUSIC VOLUME=13\r\nPROFILE NAME=Tess O. Tester\r\n' >"$settings"
# Tess has played before: the title greets her instead of asking a name.
mkdir -p "$shared/profiles"
cp "$(dirname "$0")/../flow/fixtures/Anna.dat" "$shared/profiles/Tess O. Tester.dat"

value() { tr -d '\r' <"$settings" | sed -n "s/^$1=//p"; }

# Presses a key until the program has taken it: keys pressed while the resources load
# are forgotten. `taken` is a command that tells; each press gets half a second times the
# patience (two seconds unless set), and the loading as long as a loaded machine needs.
press_until() {
    local key=$1 taken=$2
    for _ in $(seq 60); do
        timeout 10 xdotool search --name 'Ferrow Nib' windowfocus --sync %1 key "$key" 2>/dev/null
        wait_until 5 "$taken" && return 0
    done
    return 1
}
changed() { [ -f "$shared/inichanged.dat" ] && [ "$(value 'FULL SCREEN')" = 1 ]; }

# Run 1: change a setting, then die without the exit procedure.
"$work/ferrownib" >"$work/run1.txt" 2>&1 &
pid=$!
timeout 120 xdotool search --sync --name 'Ferrow Nib' windowfocus --sync %1 >/dev/null ||
    fail "the window did not appear"
[ -f "$shared/inichanged.dat" ] && fail "a start without a setting change left a change marker"
press_until alt+Return changed || fail "the window did not take Alt+Enter"
[ -f "$shared/inichanged.dat" ] || fail "the setting change left no change marker"
[ "$(value 'FULL SCREEN')" = 1 ] || fail "the full-screen change was not written"
kill -9 "$pid"
wait "$pid" 2>/dev/null
pid=
[ -f "$shared/GoodExit.dat" ] && fail "a killed program left the clean-exit marker"

# Run 2, with no display: the notice goes to the error stream, where it can be read.
# The start-up restores the settings before it needs the window, then ends for lack of one
# (the dummy video driver has no OpenGL).
timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "$work/ferrownib" >"$work/run2.txt" 2>&1
grep -q 'Default ini file restored!' "$work/run2.txt" || fail "no notice on the start after the crash"
[ -f "$shared/inichanged.dat" ] && fail "the change marker survived the recovery"
[ "$(value 'PROFILE NAME')" = 'Tess O. Tester' ] || fail "the player's name was lost: '$(value 'PROFILE NAME')'"
[ "$(value 'MUSIC VOLUME')" = "$(tr -d '\r' <"$defaults" | sed -n 's/^MUSIC VOLUME=//p')" ] ||
    fail "the music volume is not the default one"
[ "$(tr -d '\r' <"$settings" | grep -c '=')" = 23 ] || fail "the restored settings do not hold the 23 keys"

# Run 3: nothing to restore; the program starts, shows no notice and ends cleanly on Esc.
sed -i 's/^FULL SCREEN=1/FULL SCREEN=0/; s/^DRIVER=0/DRIVER=1/' "$settings"
"$work/ferrownib" >"$work/run3.txt" 2>&1 &
pid=$!
timeout 120 xdotool search --sync --name 'Ferrow Nib' windowfocus --sync %1 >/dev/null ||
    fail "the window did not appear on the third start"
leave_by_keys || fail "the third start did not end on Esc and yes"
wait "$pid"
rc=$?
pid=
[ "$rc" -eq 0 ] || fail "the third start ended with code $rc"
grep -q 'Default ini file restored!' "$work/run3.txt" && fail "a notice on a start with nothing to restore"
[ -f "$shared/GoodExit.dat" ] || fail "no clean-exit marker after the third start"
[ "$(value 'PROFILE NAME')" = 'Tess O. Tester' ] || fail "the name did not survive the third start"
echo "settings restored after SIGKILL with the player's name kept"
