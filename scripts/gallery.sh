#!/bin/bash
# Pictures of every screen and dialog of the game, for looking at a layout before and
# after a change: one PNG a screen in build/<preset>/gallery/, plus contact-sheet.png
# with all of them. Runs the built game under an X server of its own (Xvfb), reaches
# each screen through the developer entries, waits for it (a printed line or a colour on
# the screen, with a deadline) and stops the game again; nothing is left running.
# The editor's picture needs a designer build (ferrownib_designer beside the program,
# build/designer, or --editor <program>).
# --only takes some of the parts (loading, title, new_player, campaign, play, editor),
# comma-separated, and keeps the pictures of the others. --size gives the window another
# size (as a player drags it, e.g. 1200x900 or 1280x720): the game is scaled into it and
# the pictures are taken at that size.
# Usage: scripts/gallery.sh [--program <ferrownib>] [--editor <ferrownib>] [--out <folder>]
#                           [--only <parts>] [--size <width>x<height>] [preset]
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
preset=ci program= editor= out= parts="loading title new_player campaign play editor" only= size=800x600
while [ $# -gt 0 ]; do
    case $1 in
    --program) program=$2 && shift ;;
    --editor) editor=$2 && shift ;;
    --out) out=$2 && shift ;;
    --only) only=$2 parts=${2//,/ } && shift ;;
    --size) size=$2 && shift ;;
    -h | --help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//' && exit 0 ;;
    *) preset=$1 ;;
    esac
    shift
done
program=${program:-$root/build/$preset/ferrownib}
out=${out:-$root/build/$preset/gallery}
for e in "$(dirname "$program")/ferrownib_designer" "$root/build/designer/ferrownib"; do
    [ -n "$editor" ] || [ ! -x "$e" ] || editor=$e
done
for tool in Xvfb xdotool import convert montage; do
    command -v "$tool" >/dev/null || { echo "gallery: $tool is missing (scripts/setup.sh installs it)" >&2 && exit 1; }
done
[ -x "$program" ] || { echo "gallery: no program at $program (build the $preset preset first)" >&2 && exit 1; }
# The e2e helpers' picture tool, built beside the program.
export FERROWNIB_E2E_PIXELS=${FERROWNIB_E2E_PIXELS:-$(dirname "$(readlink -f "$program")")/e2e_pixels}
[ -x "$FERROWNIB_E2E_PIXELS" ] || { echo "gallery: no e2e_pixels beside the program (build the $preset preset)" >&2 && exit 1; }
[[ $size =~ ^([0-9]+)x([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -ge 320 ] && [ "${BASH_REMATCH[2]}" -ge 240 ] ||
    { echo "gallery: --size takes <width>x<height>, at least 320x240, not $size" >&2 && exit 1; }
width=${BASH_REMATCH[1]} height=${BASH_REMATCH[2]}

. "$root/tests/support/e2e_lib.sh"
fixtures=$root/tests/flow/fixtures
e2e_begin "$program" "$(dirname "$(readlink -f "$program")")/Data/text/gametext.txt"
built=$program
mkdir -p "$out"
[ -n "$only" ] || rm -f "$out"/*.png
rm -f "$out/contact-sheet.png"

# The X server of our own, on a display it picks itself.
xvfb=
stop_all() {
    stop_program "$pid"
    stop_program "$xvfb"
    rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 1' INT TERM HUP
. "$root/tests/support/x_server.sh"
start_x_server "$((width + 224 > 1024 ? width + 224 : 1024))x$((height + 168 > 768 ? height + 168 : 768))" ||
    { echo "gallery: Xvfb did not start" >&2 && exit 1; }
xvfb=$x_server
unset FERROWNIB_LEVEL FERROWNIB_SEED ${!FERROWNIB_TEST_@}
export FERROWNIB_SEED=4242

failed=()
fail() {
    echo "gallery: $*" >&2
    return 1
}
# A private user folder for the next start, with the player Anna (a fixture with some
# levels won) unless "new" is asked for.
user() {
    private_user_folder "$work/u$((++users))" 'FULL SCREEN=0' 'DRIVER=1' "${@:2}"
    mkdir -p "$shared/profiles"
    if [ "$1" != new ]; then
        cp "$fixtures/Anna.dat" "$shared/profiles/Anna.dat"
        printf '%s\r\n' 'PROFILE NAME=Anna' >>"$shared/ferrownib.ini"
    fi
}
users=0
# Starts the game with the environment given (NAME=value words) in the current user folder.
launch() {
    stop_program "$pid"
    pid=
    : >"$work/out.txt"
    env "$@" "$program" >"$work/out.txt" 2>&1 &
    pid=$!
    win=$(timeout $((60 * e2e_patience)) xdotool search --sync --name '^Ferrow Nib' 2>/dev/null | head -1)
    [ -n "$win" ] || { fail "no window: $(tail -3 "$work/out.txt")"; return 1; }
    # The whole window on the screen, or the shots would be cut at its edge.
    [ "$size" = 800x600 ] || xdotool windowmove --sync "$win" 0 0 windowsize --sync "$win" "$width" "$height" 2>/dev/null
}
# The window as it is in $work/full.png, and in $work/s.png the game's 800x600 within it
# (scaled back, the bars beside it cut off), which the looks of the scripts read.
window_shot() {
    import -window "$win" "$work/full.png" 2>/dev/null || return 1
    local w h
    read -r w h <<<"$(identify -format '%w %h' "$work/full.png" 2>/dev/null)"
    if [ "$w $h" = "800 600" ] || [ -z "$h" ]; then
        cp "$work/full.png" "$work/s.png"
    else
        convert "$work/full.png" -gravity center -crop "$(scaled "$w" "$h")+0+0" +repage -resize '800x600!' "$work/s.png"
    fi
}
# The game's area in a window of w by h: the largest 4:3 that fits.
scaled() { if [ $(($1 * 3)) -gt $(($2 * 4)) ]; then echo "$(($2 * 4 / 3))x$2"; else echo "$1x$(($1 * 3 / 4))"; fi; }
# A point of the game's 800x600 in the window's own coordinates.
window_point() {
    local w=$width h=$height gw gh
    IFS=x read -r gw gh <<<"$(scaled "$w" "$h")"
    echo $(((w - gw) / 2 + $1 * gw / 800)) $(((h - gh) / 2 + $2 * gh / 600))
}
finish() {
    stop_program "$pid"
    pid=
}
keep() {
    window_shot && cp "$work/full.png" "$out/$1.png" && echo "gallery: $1"
}
# Of a few looks at something that blinks, the one darkest in the part given (WxH+X+Y of
# the game's 800x600) is kept as $1.
best_look() {
    local i ink most=-1
    for i in 1 2 3 4 5 6 7 8; do
        window_shot || break
        ink=$(convert "$work/s.png" -crop "$2" +repage -colorspace Gray -threshold 50% -negate \
            -format '%[fx:int(mean*w*h)]' info:)
        [ "$ink" -gt "$most" ] && most=$ink && cp "$work/full.png" "$out/$1.png"
        sleep 0.12
    done
    [ "$most" -ge 0 ] && echo "gallery: $1"
}
# Of the looks over one 4-second cycle of an animation, the one busiest (the most contrast)
# in the part given (WxH+X+Y of the game's 800x600) is kept as $1: a board with its pieces
# on it, not the moment it stands empty.
busiest_look() {
    local i spread most=-1 end=$((SECONDS + 5))
    for i in $(seq 1 30); do
        [ $SECONDS -lt $end ] || break
        window_shot || break
        spread=$(convert "$work/s.png" -crop "$2" +repage -colorspace Gray -format '%[fx:int(1000*standard_deviation)]' info:)
        [ "$spread" -gt "$most" ] && most=$spread && cp "$work/full.png" "$out/$1.png"
        sleep 0.15
    done
    [ "$most" -ge 0 ] && echo "gallery: $1"
}
aside() { xdotool mousemove --window "$win" $((width - 1)) $((height - 1)) 2>/dev/null; }
# A click at a point of the window (the game's lines name such points).
click() {
    xdotool mousemove --window "$win" "$1" "$2" 2>/dev/null
    sleep 0.2
    xdotool click 1 2>/dev/null
}
# A click at a point of the game's 800x600.
click_on() { click $(window_point "$1" "$2"); }
line_is() { grep -Eq "$1" "$work/out.txt"; }
alive() { running "$pid" || fail "the program ended: $(tail -3 "$work/out.txt")"; }
# The screen no longer changes from one look to the next (the fades and slides are over);
# a screen that keeps moving (a fan, a glow) is taken after a few looks.
settle() { wait_until 6 still; }
still() {
    window_shot && cp "$work/s.png" "$work/a.png" && sleep 0.3 && window_shot || return 1
    [ "$(compare -metric AE -fuzz 3% "$work/a.png" "$work/s.png" null: 2>&1 | cut -d' ' -f1)" -lt 400 ]
}
# The colour at a point of the last look, as the e2e tests name them.
looks() {
    case $1 in
    green) colour_at "$2" "$3" 0-119 151-255 0-255 ;;
    orange) colour_at "$2" "$3" 201-255 101-255 0-109 ;;
    blue) colour_at "$2" "$3" 0-109 0-255 151-255 ;;
    cream) colour_at "$2" "$3" 221-255 221-255 181-255 ;;
    esac
}
# On the loading screen: its continue button until the title (or its name prompt) shows.
continue_to_title() { alive && click_on 400 500 && window_shot && { title_shown || looks green 250 215; }; }

shoot_loading() {
    user old
    launch FERROWNIB_TEST_LOADING_STEP_MS=15 || return 1
    # The bar fills from the left; the picture is kept once it is full.
    full() {
        alive && window_shot || return 1
        local l r
        l=$(convert "$work/s.png" -crop 40x10+200+535 +repage -colorspace Gray -format '%[fx:int(100*mean)]' info:)
        r=$(convert "$work/s.png" -crop 40x10+560+535 +repage -colorspace Gray -format '%[fx:int(100*mean)]' info:)
        [ "$r" -ge $((l - 5)) ] && [ "$l" -gt 20 ]
    }
    aside
    wait_until 600 full || fail "the loading bar did not fill"
    settle
    keep loading
}

shoot_title() {
    user old
    launch || return 1
    wait_until 600 continue_to_title || { fail "no title"; return 1; }
    aside
    settle
    keep title
    click_on 323 479
    wait_until 100 eval 'window_shot && looks blue 250 100' || { fail "no player manager"; return 1; }
    aside
    settle
    keep player-manager
    xdotool key --window "$win" Escape
    wait_until 100 eval 'window_shot && ! looks blue 250 100'
    settle
    # Three players: each name on its own row of the card.
    cp "$shared/profiles/Anna.dat" "$shared/profiles/Bert.dat"
    cp "$shared/profiles/Anna.dat" "$shared/profiles/Cleo.dat"
    click_on 323 479
    wait_until 100 eval 'window_shot && looks blue 250 100' || { fail "no player manager again"; return 1; }
    aside
    settle
    keep player-manager-players
    xdotool key --window "$win" Escape
    wait_until 100 eval 'window_shot && ! looks blue 250 100'
    settle
    click_on 720 128
    wait_until 100 eval 'window_shot && looks cream 640 430' || { fail "no options"; return 1; }
    aside
    settle
    keep options
    click_on 605 411 # the middle of "Credits": its edge is lost to rounding in a scaled window
    wait_until 100 eval 'window_shot && ! looks cream 640 430' || { fail "no credits"; return 1; }
    aside
    sleep 2 # the credits roll in; a picture of them under way
    keep credits
}

shoot_new_player() {
    # A first start plays the intro: its last scene, every call-out up.
    user new INTRO=1
    launch FERROWNIB_TEST_INTRO_HOLD_MS=1 || return 1
    aside
    wait_line '^intro section cartoon_doctor' 120 || { fail "the intro did not reach the doctor"; return 1; }
    sleep 1
    keep intro-doctor
    finish

    user new
    launch || return 1
    wait_until 600 eval 'continue_to_title && looks green 250 215' || { fail "no name prompt"; return 1; }
    aside
    settle
    keep name-prompt
    xdotool type --window "$win" --delay 60 Ada
    settle
    # The cursor blinks: of a few looks, the one with the most ink in the name's band.
    best_look name-prompt-typed 418x48+190+258
    xdotool key --window "$win" Return
    wait_until 100 eval 'window_shot && looks orange 250 150' || { fail "no mode question"; return 1; }
    settle
    keep mode-choice
    # The green "Timed" under the pointer: its label stays readable on the lit button.
    xdotool mousemove --window "$win" $(window_point 400 390) 2>/dev/null
    settle
    keep mode-choice-hover
    aside
    settle
    xdotool key --window "$win" n
    wait_until 100 test -f "$shared/profiles/Ada.dat" || { fail "no player saved"; return 1; }
    finish
}

# A dialog of the office on its plain stage: bill, unlocked or gameend.
shoot_dialog() {
    launch FERROWNIB_TEST_SHOW="$1" || return 1
    aside
    wait_line '^dialog ' 60 || { fail "the $1 dialog did not come to rest"; return 1; }
    settle
    keep "$2"
}

shoot_campaign() {
    user old
    launch FERROWNIB_TEST_SHOW=calendar || return 1
    aside
    wait_line '^calendar arrived' 90 || { fail "the calendar's cursor did not land"; return 1; }
    settle
    keep calendar
    finish
    # The cursor's walk from the first of January to the patient of the 2nd, in the
    # calendar's top row: of a few looks at its pulse, the darkest (the cursor at its
    # biggest) beside the weekdays' names.
    user old
    launch FERROWNIB_TEST_SHOW=calendar FERROWNIB_TEST_CALENDAR_DAY=1 || return 1
    aside
    wait_line '^calendar arrived' 90 || { fail "the calendar's cursor did not land on the 2nd"; return 1; }
    best_look calendar-pulse 800x600+0+0
    finish

    # A new player's office: the disease to scan, the scanner, the hot spots.
    user new
    make_new_player Ada "$shared/profiles/Ada.dat"
    launch FERROWNIB_TEST_SHOW=office || return 1
    aside
    wait_line '^office (scan|ready) ' 60 || { fail "the office did not come to rest"; return 1; }
    settle
    keep office
    if line_is '^office scan '; then
        read -r _ _ sx sy <<<"$(grep -E '^office scan ' "$work/out.txt" | head -1)"
        click "$sx" "$sy"
        aside
        sleep 1.2 # the scanner under way
        keep office-scanner
        wait_line '^office hotspot 1 ' 30 || { fail "no hot spots"; return 1; }
        settle
        keep office-scanned
    fi
    finish

    # The first disease's levels won, its cure owed: the office plays the cure, its stamp
    # coming down, then its bill over the office.
    launch FERROWNIB_TEST_SHOW=cure || return 1
    aside
    wait_line '^office stamped' 90 || { fail "the office's cure stamp did not come down"; return 1; }
    keep office-cured
    wait_line '^office bill ' 30 || { fail "the office showed no bill"; return 1; }
    settle
    keep bill
    # Its totals, twice their size.
    convert "$work/s.png" -crop 440x130+180+255 +repage -scale 200% "$out/bill-totals.png" && echo "gallery: bill-totals"
    finish
    shoot_dialog unlocked unlock-dialog
    finish
    shoot_dialog gameend final-dialog
    finish

    launch FERROWNIB_TEST_SHOW=finale || return 1
    aside
    wait_until 100 eval 'window_shot && colour_at 300 60 60-200 150-230 200-255' || { fail "no finale"; return 1; }
    sleep 1.5
    keep finale
    black() { window_shot && colour_at 486 149 0-10 0-10 0-10 && colour_at 300 300 0-10 0-10 0-10; }
    wait_until 300 black || { fail "the finale's iris did not close"; return 1; }
    sleep 1
    keep finale-end
    finish

    launch FERROWNIB_TEST_SHOW=shop FERROWNIB_TEST_DAY=6 FERROWNIB_TEST_CASH=600 || return 1
    aside
    wait_line '^shop ready' 60 || { fail "the shop did not come to rest"; return 1; }
    settle
    # The new package's note blinks: of a few looks, the one with the most ink on it.
    best_look shop 120x40+30+130
    # A package chosen: its price and the Buy button.
    read -r _ _ px py <<<"$(grep -E '^package ' "$work/out.txt" | head -1)"
    click "$px" "$py"
    aside
    settle
    keep shop-buy
    finish
}

# Level $1 started (its hint scroll, if any, closed) with the further environment given;
# its picture as $2.
level_picture() {
    local level=$1 name=$2
    shift 2
    user old
    launch FERROWNIB_LEVEL="$level" "$@" || return 1
    aside
    wait_line '^(move|hint) ' 60 || { fail "level $level did not start"; return 1; }
    line_is '^hint ' && click_hint_ok 1 10 && aside
    wait_line '^move ' 30 || { fail "level $level offered no move"; return 1; }
    sleep 1
    keep "$name"
}

shoot_play() {
    user old
    launch FERROWNIB_LEVEL=11 FERROWNIB_TEST_INSTRUCTIONS=1 || return 1
    page() { alive && window_shot && looks green 400 563; }
    wait_until 300 page || { fail "no how-to-play page"; return 1; }
    aside
    # Its boards loop swap, burst and a rest; the bugs board stands empty after its burst.
    busiest_look how-to-play 144x96+157+366
    finish

    # Level 3 opens with its hint scroll.
    user old
    launch FERROWNIB_LEVEL=3 || return 1
    aside
    wait_line '^hint ' 60 || { fail "level 3 showed no hint"; return 1; }
    settle
    keep hint-scroll
    click_hint_ok 1 10 && aside
    wait_line '^move ' 30 || { fail "level 3 did not start"; return 1; }
    sleep 1
    keep hud
    xdotool key --window "$win" Escape
    wait_line '^menu ' 10 || { fail "Esc opened no menu"; return 1; }
    settle
    keep in-game-menu
    finish

    # A power-up just bought: its tip beside its slot. Then a move: new pieces drop in.
    level_picture 7 hud-new-powerup FERROWNIB_TEST_POWERUPS=2 || return 1
    read -r _ x1 y1 x2 y2 < <(grep -E '^move ' "$work/out.txt" | tail -1)
    click "$x1" "$y1"
    click "$x2" "$y2"
    aside
    sleep 0.45
    keep hud-refill
    finish
    # The same on a board of twelve columns: no room beside the slots, one tip above them.
    level_picture 44 hud-wide-new-tools FERROWNIB_TEST_POWERUPS=2 || return 1
    finish
    # The first bugs: their goal's tip.
    level_picture 5 hud-bugs || return 1
    finish
    # The same level with its gunk gone: the tip that sends the player after the bugs. It
    # blinks beside the goals for five seconds, its navy bubble above the "Gunk cleared" title:
    # of a few looks, the darkest there.
    user old
    launch FERROWNIB_LEVEL=5 FERROWNIB_TEST_GUNK_CLEARED=1 || return 1
    aside
    wait_line '^(move|hint) ' 60 || { fail "level 5 did not start"; return 1; }
    line_is '^hint ' && click_hint_ok 1 10 && aside
    wait_line '^gunk cleared' 30 || { fail "level 5's gunk was not cleared"; return 1; }
    best_look hud-clear-bugs 240x36+160+31
    finish

    # A level won: its result.
    local saved=$program
    winnable_level_one "$built"
    user old
    launch FERROWNIB_LEVEL=1 || { program=$saved && return 1; }
    aside
    if wait_line '^hint ' 30; then click_hint_ok 1 10 && aside; fi
    wait_line '^move ' 30 || { program=$saved && { fail "level 1 did not start"; return 1; }; }
    read -r _ x1 y1 x2 y2 < <(grep -E '^move ' "$work/out.txt" | head -1)
    click "$x1" "$y1"
    click "$x2" "$y2"
    aside
    wait_line '^result [0-9]' 60 || { program=$saved && { fail "no level result"; return 1; }; }
    settle
    keep level-result
    finish
    program=$saved
}

shoot_editor() {
    [ -n "$editor" ] || { echo "gallery: no designer build, no picture of the editor" && return 0; }
    user new
    local saved=$program
    program=$(readlink -f "$editor")
    launch FERROWNIB_TEST_EDITOR=1 || { program=$saved && return 1; }
    aside
    wait_line '^editor ' 60 || { program=$saved && { fail "the editor did not open"; return 1; }; }
    settle
    keep editor
    finish

    # A damaged layout loaded: its error names the file and the line, and wraps. The
    # program runs from a copy beside a data set of links with a layouts folder of its own.
    local game=$work/editor-game
    mkdir -p "$game/Data"
    cp "$program" "$game/"
    cp -rs "$(readlink -f "$(dirname "$program")/Data")/." "$game/Data/"
    printf '%s\r\n' 'Name=Cut Short' 'Time Limit=300' 'Size=8,8' 'Active/Gunk Cells:' '1,1,1' \
        >"$game/Data/levels/layouts/damaged.txt"
    program=$game/$(basename "$program")
    launch FERROWNIB_TEST_EDITOR=1 || { program=$saved && return 1; }
    aside
    wait_line '^editor ' 60 || { program=$saved && { fail "the editor did not open again"; return 1; }; }
    settle
    cp "$work/s.png" "$work/editor.png"
    # Its "Load (F3)" label, clicked, opens the prompt for the layout's name.
    click_on 205 39
    aside
    # The window differs from the picture given by more than a pointer.
    over() { window_shot && [ "$(compare -metric AE "$work/s.png" "$1" null: 2>&1 | cut -d' ' -f1)" -gt 2000 ]; }
    wait_until 50 over "$work/editor.png" || { program=$saved && { fail "F3 opened no prompt"; return 1; }; }
    xdotool type --window "$win" --delay 60 damaged
    settle
    cp "$work/s.png" "$work/prompt.png"
    xdotool key --window "$win" Return
    wait_until 50 over "$work/prompt.png" || { program=$saved && { fail "the damaged layout showed no error"; return 1; }; }
    settle
    keep editor-message
    finish
    program=$saved
}

for part in $parts; do
    "shoot_$part" || failed+=("$part")
    finish
done

shots=("$out"/*.png)
[ -e "${shots[0]}" ] || { echo "gallery: no pictures" >&2 && exit 1; }
# The labels in a font the machine has (ImageMagick's own default may be missing).
font=$(fc-match -f '%{file}' sans 2>/dev/null)
if montage ${font:+-font "$font"} -label '%t' "${shots[@]}" -tile 6x -geometry 266x200+6+6 -pointsize 14 \
    -title "Ferrow Nib $(git -C "$root" describe --always --dirty 2>/dev/null)" "$out/contact-sheet.png"; then
    echo "gallery: ${#shots[@]} pictures and contact-sheet.png in $out"
else
    echo "gallery: ${#shots[@]} pictures in $out, no contact sheet" >&2
    failed+=(contact-sheet)
fi
[ ${#failed[@]} -eq 0 ] || { echo "gallery: not reached: ${failed[*]}" >&2 && exit 1; }
