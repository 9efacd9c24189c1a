#!/bin/bash
# The game installed as a desktop program: `cmake --install` into a staging folder puts
# the program, its data, the menu entry, the icons and the description in their places;
# started the way the menu entry's Exec line starts it (from the home folder, found on
# the PATH, nothing of the build tree beside it), it loads its data and shows the
# loaded screen.
# Usage: e2e_install.sh <build dir> <application id>
set -u
build=$(readlink -f "$1")
id=$2
shots=${FERROWNIB_BUILD_DIR:-$build}/e2e-shots
mkdir -p "$shots"

work=$(mktemp -d)
pid=
. "$(dirname "$0")/../support/e2e_lib.sh"
trap 'stop_program "$pid"; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    [ -f "$work/out.txt" ] && cat "$work/out.txt"
    exit 1
}

# As a package build does it: a staging folder (DESTDIR) in front of the real prefix.
# Nothing may land outside the staging folder.
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.txt" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.txt")"
outside=$(sed -n 's/^-- \(Installing\|Up-to-date\): //p' "$work/install.txt" | grep -v "^$stage/" | head -3)
[ -z "$outside" ] || fail "installed outside the staging folder: $outside"
prefix=$stage/usr

share=$prefix/share
entry=$share/applications/$id.desktop
info=$share/metainfo/$id.metainfo.xml
for f in "$prefix/bin/ferrownib" "$entry" "$info" "$share/ferrownib/Data/text/gametext.txt" \
    "$share/ferrownib/Data/graphics/loading/loadingscreen.png" "$share/icons/hicolor/scalable/apps/$id.svg" \
    "$share/man/man6/ferrownib.6" "$share/doc/ferrownib/copyright"; do
    [ -e "$f" ] || fail "not installed: ${f#"$prefix"/}"
done
[ -e "$prefix/bin/Data" ] && fail "the data landed beside the program instead of in share/"
for n in 16 24 32 48 64 128 256; do
    icon=$share/icons/hicolor/${n}x$n/apps/$id.png
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${n}x$n" ] || fail "no ${n}x$n icon"
done
# The installed files are what the software centres and menus read.
desktop-file-validate "$entry" || fail "the installed menu entry is not valid"
appstreamcli validate --no-net "$info" >"$work/appstream.txt" 2>&1 ||
    fail "the installed description is not valid: $(cat "$work/appstream.txt")"
grep -qx "Icon=$id" "$entry" || fail "the menu entry does not name the installed icon"
grep -qx "StartupWMClass=$id" "$entry" || fail "the menu entry does not name the window's class"
for licence in "MIT licence" "CC BY 4.0" "SIL Open Font License 1.1"; do
    grep -q "$licence" "$share/doc/ferrownib/copyright" || fail "the licences do not name the $licence"
done
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$info" ||
    fail "the description does not launch the menu entry"

# The Exec line as a launcher runs it: its words, field codes dropped.
exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -1)
[ -n "$exec_line" ] || fail "the menu entry has no Exec line"
read -r -a argv <<<"$exec_line"
args=()
for a in "${argv[@]}"; do
    case $a in %?) ;; *) args+=("$a") ;; esac
done

home=$work/home
mkdir -p "$home"
export HOME=$home XDG_DATA_HOME=$home/.local/share SDL_AUDIODRIVER=dummy
data_dir="$XDG_DATA_HOME/Varnholt Games Quillmoor/Ferrow Nib"
(umask 077 && mkdir -p "$data_dir")
# Desktop full screen is not honoured without a window manager: a window of 800x600.
printf 'FULL SCREEN=0\r\nDRIVER=1\r\n' >"$data_dir/ferrownib.ini"
cd "$home" || fail "no home folder"
PATH="$prefix/bin:/usr/bin:/bin" "${args[@]}" >"$work/out.txt" 2>&1 &
pid=$!

# Looked for until it shows (or the program ends): a busy machine may take a while.
win=
window_or_end() { game_window_found || ! running "$pid"; }
if ! wait_until 300 window_or_end || [ -z "$win" ]; then
    running "$pid" || { wait "$pid"; fail "the installed program ended with code $? before its window opened"; }
    fail "no window"
fi
# The desktop matches the window to its menu entry by its class.
xdotool search --class "^${id//./\\.}\$" | grep -qx "$win" ||
    fail "the window's class is not $id: $(xprop -id "$win" WM_CLASS 2>&1)"
# The loaded screen: the bar is full (bright at both ends) and the continue button
# has replaced the caption. The bar spans x 190 to 610 at y 525 to 555.
mean() { convert "$1" -crop "$2x$3+$4+$5" +repage -colorspace Gray -format '%[fx:mean]' info:; }
below() { awk -v a="$1" -v b="$2" -v m="$3" 'BEGIN { exit !(a + m < b) }'; }
shot=$shots/installed-loaded.png
loaded() {
    running "$pid" || fail "the installed program ended by itself"
    import -window "$win" "$shot" 2>/dev/null || return 1
    left=$(mean "$shot" 40 10 200 535)
    right=$(mean "$shot" 40 10 560 535)
    ! below "$right" "$left" 0.15 && below 0.3 "$left" 0
}
wait_until 150 loaded || fail "the installed program never showed its loaded screen"
# The picture is the loading screen of the installed data set (bar and button aside).
convert "$shot" -crop 800x440+0+0 +repage "$work/top.png"
convert "$share/ferrownib/Data/graphics/loading/loadingscreen.png" -crop 800x440+0+0 +repage "$work/ref.png"
differ=$(compare -metric AE -fuzz 10% "$work/top.png" "$work/ref.png" null: 2>&1)
[ "${differ%%.*}" -lt 20000 ] || fail "the installed program does not show its loading screen ($differ pixels differ)"
[ -s "$data_dir/ErrorLog.txt" ] && fail "the installed program reported: $(cat "$data_dir/ErrorLog.txt")"
echo PASS
