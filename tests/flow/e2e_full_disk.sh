#!/bin/bash
# The real program on a full disk and on a read-only home: a small tmpfs holds the
# player's data folder (settings, profile, best scores), filled to the last byte, then
# mounted read-only. Both times the game starts, says which file it could not save, and
# plays a level (the developer entry's level shows its first hint); the old files stay
# whole. Mounting needs root: skipped with a message otherwise.
# Usage: e2e_full_disk.sh <program>
set -u
fixtures=$(cd "$(dirname "$0")/fixtures" && pwd)
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"
home=$work/home
trap 'stop_program "$pid"; umount "$home" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$home"
if [ "$(id -u)" != 0 ] || ! mount -t tmpfs -o size=1m,mode=0700 tmpfs "$home" 2>/dev/null; then
    echo "SKIP: mounting a small tmpfs as the home needs root"
    exit 0
fi

export HOME=$home SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME
shared="$home/.local/share/Varnholt Games Quillmoor/Ferrow Nib"
(umask 077 && mkdir -p "$shared/profiles")
printf 'FULL SCREEN=0\r\nDRIVER=1\r\nFADE=0\r\nINTRO=0\r\nPROFILE NAME=Tess\r\nVERSION NO=1.0\r\n' >"$shared/ferrownib.ini"
cp "$fixtures/Anna.dat" "$shared/profiles/Tess.dat"
sums() { (cd "$shared" && sha256sum ferrownib.ini profiles/Tess.dat BestLevel.dat); }

# Plays until the level's first hint, dismissing every box with a key; fails when the
# program ends or no hint comes in 90 s times the patience.
plays_a_level() {
    local what=$1 i w
    "$program" >"$work/out.txt" 2>&1 &
    pid=$!
    for i in $(seq $((900 * e2e_patience))); do
        grep -q '^hint ' "$work/out.txt" && break
        running "$pid" || fail "$what: the game ended"
        for w in $(xdotool search --pid "$pid" 2>/dev/null); do xdotool key --window "$w" space 2>/dev/null; done
        nap 0.1
    done
    grep -q '^hint ' "$work/out.txt" || fail "$what: no level in $((90 * e2e_patience)) s"
    stop_program "$pid"
    pid=
    [ -z "$before" ] || [ "$(sums)" = "$before" ] || fail "$what: the old files changed"
}

# A first start with room writes what a start writes (the best scores, the test log).
before=
FERROWNIB_LEVEL=1 plays_a_level "first start"
before=$(sums)

# Full: one file takes every byte left.
dd if=/dev/zero of="$home/filler" bs=4k 2>/dev/null
dd if=/dev/zero of="$home/filler2" bs=1 2>/dev/null
FERROWNIB_LEVEL=1 plays_a_level "full disk"
grep -q 'No space left on device' "$work/out.txt" || fail "full disk: the reason was not given"
echo "full disk: ok: $(grep -m1 'Could not save' "$work/out.txt" | cut -c1-150)"

mount -o remount,ro "$home" || fail "cannot make the home read-only"
FERROWNIB_LEVEL=1 plays_a_level "read-only home"
grep -q 'Read-only file system' "$work/out.txt" || fail "read-only home: the reason was not given"
echo "read-only home: ok: $(grep -m1 'Could not save' "$work/out.txt" | cut -c1-150)"
echo "PASS: the game starts and plays a level on a full disk and on a read-only home, the old files whole"
