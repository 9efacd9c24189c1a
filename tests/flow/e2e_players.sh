#!/bin/bash
# A new player's journey in the real program: the first start asks for a name, then the
# play mode; the player is saved, greeted on the title, listed in the player manager,
# and plays on after a restart without being asked again.
# Usage: e2e_players.sh <program>
set -u
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"
private_user_folder "$work" 'FULL SCREEN=0' 'DRIVER=1'
profile="$shared/profiles/Ada.dat"

win=
start() { start_window; }
shot() { window_shot; }
rgb() { rgb_at "$@"; }
# True when the picture at (x, y) is mostly the given channel: green, orange or blue.
looks() {
    local r g b
    read -r r g b <<<"$(rgb "$2" "$3")"
    case $1 in
    green) [ "$g" -gt 150 ] && [ "$r" -lt 120 ] ;;
    orange) [ "$r" -gt 200 ] && [ "$g" -gt 100 ] && [ "$b" -lt 110 ] ;;
    blue) [ "$b" -gt 150 ] && [ "$r" -lt 110 ] ;;
    esac
}
# The name dialog stands in place (the loading screen's continue button is clicked until it does).
prompt_shown() {
    running "$pid" || fail "the program ended by itself"
    shot && looks green 250 215
}
mode_shown() { shot && looks orange 250 150; }
saved_relaxed() {
    [ -f "$profile" ] && [ "$(od -An -tu4 -j $((440 + 11760)) -N4 "$profile" | tr -d ' ')" = 0 ]
}
manager_shown() { shot && looks blue 250 100; }

start
act_until 600 'click_at 400 500' prompt_shown || fail "the first start did not ask for a name"
# It shows while it still slides in, and takes no keys until it is at rest.
wait_line '^name prompt$' 20 || fail "the name prompt did not come to rest"
shot || fail "no screenshot"
cp "$work/s.png" "$shots/players-name.png"
xdotool type --window "$win" --delay 60 ada
xdotool key --window "$win" Return
wait_until 100 mode_shown || fail "the play mode was not asked after the name"
cp "$work/s.png" "$shots/players-mode.png"
# The plate shows before the question has slid to rest, and a key hit while it slides
# is not taken: "n" goes again, as a player would press again, until Ada is saved.
act_until 100 'xdotool key --window "$win" n' saved_relaxed || fail "no relaxed player Ada was saved"
[ "$(stat -c %s "$profile")" = 12244 ] || fail "the player's file is $(stat -c %s "$profile") bytes"
titled() { shot && title_shown; }
wait_until 100 titled || fail "no title after the name and mode"
cp "$work/s.png" "$shots/players-title.png"

act_until 100 'titled && click_at 323 479' manager_shown || fail "the player manager did not open"
cp "$work/s.png" "$shots/players-manager.png"
# The manager takes no key while it still slides in: Esc goes again while it stands.
manager_closed() { shot && ! looks blue 250 100; }
act_until 100 'manager_shown && xdotool key --window "$win" Escape' manager_closed ||
    fail "Esc did not close the player manager"
stop_program "$pid"
pid=
grep -q $'^PROFILE NAME=Ada\r$' "$shared/ferrownib.ini" || fail "the settings do not remember Ada"

# The next start goes on with Ada: no name is asked.
start
loaded_start() {
    running "$pid" || fail "the program ended by itself"
    shot && title_shown && ! looks green 250 215
}
act_until 600 'click_at 400 500' loaded_start || fail "no title after the restart"
for _ in $(seq 20); do
    shot && looks green 250 215 && fail "the restart asked for a name again"
    nap 0.1
done
cp "$work/s.png" "$shots/players-restart.png"
echo "PASS: a new relaxed player is asked for, saved, managed and kept"
