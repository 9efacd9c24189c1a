#!/bin/bash
# The real program on a full disk and on a read-only home: a small tmpfs holds the
# player's data folder (settings, profile, best scores), filled to the last byte, then
# mounted read-only. Both times the game starts, says which file it could not save, and
# plays a level (the developer entry's level shows its first hint); the old files stay
# whole. On the full disk one close of the window ends the game, whatever its save has to
# say; and an older version's files moved aside on a disk too full to copy its players
# back say that the disk is full, and the next start with room copies them back into the
# one folder. Mounting needs root: skipped with a message otherwise.
# Usage: e2e_full_disk.sh <program> <close tool>
set -u
fixtures=$(cd "$(dirname "$0")/fixtures" && pwd)
closer=$2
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

# Whether the check given holds, once every window of the program ($pid) has had a key
# (the failed saves of a full disk are told in boxes); the case $1 fails when it ended.
# Usage: wait_until <tenths> keyed <case> <check...>
keyed() {
    local what=$1 w
    shift
    running "$pid" || fail "$what: the game ended"
    for w in $(xdotool search --pid "$pid" 2>/dev/null); do xdotool key --window "$w" space 2>/dev/null; done
    "$@"
}
hint_shown() { grep -q '^hint ' "$work/out.txt"; }

# Plays until the level's first hint, dismissing every box with a key; fails when the
# program ends or no hint comes in 90 s times the patience.
plays_a_level() {
    local what=$1
    "$program" >"$work/out.txt" 2>&1 &
    pid=$!
    wait_until 900 keyed "$what" hint_shown || fail "$what: no level in $((90 * e2e_patience)) s"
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

# One close in a level on the full disk: the close's save fails, and the game ends all the
# same, without a box that waits for a second close.
FERROWNIB_LEVEL=1 "$program" >"$work/out.txt" 2>&1 &
pid=$!
wait_until 900 keyed "close on a full disk" hint_shown || fail "close on a full disk: no level"
"$closer" "Ferrow Nib" || fail "close on a full disk: could not ask the window to close"
ended() { ! running "$pid"; }
wait_until 100 ended || fail "close on a full disk: one close did not end the game"
wait "$pid"
code=$?
pid=
[ "$code" = 0 ] || fail "close on a full disk: exit code $code"
grep -q 'No space left on device' "$work/out.txt" || fail "close on a full disk: the failed save was not told"
echo "close on a full disk: ok: one close ended the game"

# An older version's files on a disk with room for the move's marker but not for a copy
# of a player: the report blames the disk, and a start with room copies the players back
# into the same folder.
rm -f "$home/filler" "$home/filler2"
rm -rf "$shared"
(umask 077 && mkdir -p "$shared/profiles")
printf 'FULL SCREEN=0\r\nDRIVER=1\r\nFADE=0\r\nINTRO=0\r\nPROFILE NAME=Tess\r\nVERSION NO=0.97\r\n' >"$shared/ferrownib.ini"
for p in Ada Tess; do cp "$fixtures/Anna.dat" "$shared/profiles/$p.dat"; done
dd if=/dev/zero of="$home/filler" bs=4k 2>/dev/null
truncate -s -8K "$home/filler"
"$program" >"$work/out.txt" 2>&1 &
pid=$!
told() { grep -q 'could not be copied back' "$work/out.txt"; }
wait_until 600 keyed "old version on a full disk" told || fail "old version on a full disk: no report of the copies back"
stop_program "$pid"
pid=
grep -q 'could not be copied back to play on (No space left on device)' "$work/out.txt" ||
    fail "old version on a full disk: the reason is not the disk's"
grep -q 'cannot read its players' "$work/out.txt" && fail "old version on a full disk: the files were blamed"
echo "old version on a full disk: ok: $(grep -m1 -o 'Ada and Tess could not.*' "$work/out.txt" | cut -c1-150)"
rm -f "$home/filler"
"$program" >"$work/out.txt" 2>&1 &
pid=$!
back() {
    cmp -s "$fixtures/Anna.dat" "$shared/profiles/Ada.dat" && cmp -s "$fixtures/Anna.dat" "$shared/profiles/Tess.dat" &&
        grep -q $'^VERSION NO=1.0\r$' "$shared/ferrownib.ini"
}
wait_until 600 keyed "old version, then room" back || fail "old version, then room: the players were not copied back"
stop_program "$pid"
pid=
folders=("$shared"/Old\ version\ *)
[ "${#folders[@]}" = 1 ] || fail "old version, then room: ${#folders[@]} old-version folders"
[ -z "$(find "${folders[0]}" -name '*.txt')" ] || fail "old version, then room: a marker was left"
echo "old version, then room: ok: the players are back, one folder"
before=
FERROWNIB_LEVEL=1 plays_a_level "room again"
before=$(sums)

mount -o remount,ro "$home" || fail "cannot make the home read-only"
FERROWNIB_LEVEL=1 plays_a_level "read-only home"
grep -q 'Read-only file system' "$work/out.txt" || fail "read-only home: the reason was not given"
echo "read-only home: ok: $(grep -m1 'Could not save' "$work/out.txt" | cut -c1-150)"
echo "PASS: the game starts and plays a level on a full disk and on a read-only home, the old files whole"
