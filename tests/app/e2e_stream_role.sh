#!/bin/bash
# The game's sound stream tells the sound server its role ("game") on the default path, a
# PulseAudio server, as it does through PipeWire: a private server with a null sink, the
# game on its default audio driver, and the stream's properties as the server lists them.
# With `back`, the server then goes away and comes back (as a desktop's restarts): the game
# says so in one line when it goes and one when it is back, nothing else of sound in between
# (no line of a sound library's own), and its stream plays on the new server.
# Skipped (77) where no PulseAudio server is installed.
# Usage: e2e_stream_role.sh <path of the ferrownib program> [back]
set -u
for tool in pulseaudio pactl; do
    command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 77; }
done
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"
server=
trap 'stop_program "$pid"; stop_program "$server"; rm -rf "$work"' EXIT

# A server of our own, one null sink.
. "$(dirname "$0")/../support/pulse_server.sh"
start_pulse_server "$work" quiet
server=$pulse_pid
wait_until 100 pulse_server_up || { cat "$work/pulse.log"; fail "the sound server did not start"; }

fixture_player_ada 'FULL SCREEN=0' 'DRIVER=1'
unset SDL_AUDIODRIVER # the default path
start_window
# The game's stream as the server lists it: its block of properties.
stream() {
    pactl list sink-inputs 2>/dev/null | awk '
        function done() { if (block ~ /application.name = "Ferrow Nib"/) found = block }
        /^Sink Input/ { done(); block = "" }
        { block = block $0 "\n" }
        END { done(); printf "%s", found }'
}
playing() {
    running "$pid" || fail "the game ended by itself"
    stream | grep -q 'media.name'
}
wait_until 300 playing || fail "no stream of the game reached the sound server"
stream | grep -q 'media.role = "game"' || fail "the stream has no role: $(stream)"
echo "the game's stream plays as a game's"
[ "${2:-}" = back ] || exit 0

mark
stop_program "$server"
went='Ferrow Nib: the sound device went away; playing on silently and trying it again every 2 s'
back='Ferrow Nib: the sound device is back'
wait_until 100 said_since "$went" || fail "the game did not say that the sound device went away"
# Long enough for two tries of the missing server, which must say nothing: the lines are
# counted at the end.
nap 4.5
start_pulse_server "$work" quiet
server=$pulse_pid
wait_until 100 pulse_server_up || { cat "$work/pulse.log"; fail "the sound server did not start again"; }
wait_until 100 said_since "$back" || fail "the game did not say that the sound device is back"
wait_until 100 playing || fail "the game's stream did not come back to the new server"
said=$(tail -n +$((seen + 1)) "$work/out.txt" | grep -i -e sound -e audio -e alsa -e pulse || true)
[ "$said" = "$(printf '%s\n%s' "$went" "$back")" ] || fail "more than the two lines while the server was away: $said"
echo "the game's stream came back with the server, told in two lines"
