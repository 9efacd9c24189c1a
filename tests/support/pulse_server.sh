# A PulseAudio server of our own, for the sound checks and the sound benchmarks: its socket,
# cookie and state under a work folder, and one null sink. Source this file, then
# `start_pulse_server <work folder> <sink name>`: the server's process id is left in
# pulse_pid (the caller stops it), and `pulse_server_up` answers whether it takes requests.
# HOME and XDG_RUNTIME_DIR move into the work folder, so that nothing of the user's is used.
start_pulse_server() {
    local work=$1 sink=$2
    export HOME=$work/home XDG_RUNTIME_DIR=$work/run
    mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    export PULSE_RUNTIME_PATH=$XDG_RUNTIME_DIR/pulse PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=file:"$work/pulse.log" \
        -L module-native-protocol-unix -L "module-null-sink sink_name=$sink rate=44100" &
    pulse_pid=$!
}
pulse_server_up() { pactl info >/dev/null 2>&1; }
