#!/bin/bash
# A new player's first steps in the real window, by a player's clicks and keys only (no
# developer entry): the first start asks the name and the mode on the title, the play
# sign opens the doors onto the calendar, whose OK leads to the office on the first
# patient day; the first disease is scanned, level 1's hot spot leads through the
# how-to-play page into the level (without its gunk, in a copy of the data set), a
# winning swap is found by trying swaps as a player would, and the result leads back to
# the office. Screenshots go to e2e-shots/journey-*.png.
# Usage: e2e_journey.sh <program>
set -u
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_begin "$1" "$(dirname "$(readlink -f "$1")")/Data/text/gametext.txt"
winnable_level_one "$1"
private_user_folder "$work" 'FULL SCREEN=0' 'DRIVER=1'
profile="$shared/profiles/Ada.dat"

# Whether the colour at x, y of the window (logical 800x600) is near r g b.
near() {
    local r g b
    read -r r g b <<<"$(e2e_pixels rgb "$work/s.png" --logical "$1" "$2" 2>/dev/null)"
    [ -n "$b" ] && [ $((r > $3 ? r - $3 : $3 - r)) -lt 40 ] && [ $((g > $4 ? g - $4 : $4 - g)) -lt 40 ] &&
        [ $((b > $5 ? b - $5 : $5 - b)) -lt 40 ]
}
keep() { cp "$work/s.png" "$shots/journey-$1.png"; }

start_window
keep_going() { running "$pid" || fail "the program ended by itself"; }

# The first start: a click through the loading screen, then the name prompt on the title.
name_asked() { keep_going; window_shot && near 250 215 72 179 87; }
act_until 600 'click_at 400 500' name_asked || fail "the first start did not ask for a name"
# It shows while it still slides in, and takes no keys until it is at rest.
wait_line '^name prompt$' 20 || fail "the name prompt did not come to rest"
xdotool type --window "$win" --delay 60 "Ada"
xdotool key --window "$win" Return
# The mode question: its orange plate.
mode_asked() { keep_going; window_shot && colour_at 250 150 201-255 101-255 0-109; }
wait_until 100 mode_asked || fail "the play mode was not asked after the name"
keep mode
# The plate shows before the question has slid to rest, and a key hit while it slides
# is not taken: "y" goes again, as a player would press again, until Ada is saved.
act_until 100 'xdotool key --window "$win" y' test -f "$profile" || fail "no player Ada was saved"
titled() { keep_going; window_shot && title_shown; }
wait_until 100 titled || fail "no title after the name and mode"
keep title

# The play sign: the doors open onto the calendar, whose cursor walks to the first
# patient day; its OK leads to the office.
# The sign is clicked again while the title stands and its doors have not begun to open
# (a click that came once the calendar is up would leave it at once).
window_shot && cp "$work/s.png" "$work/doors.png"
doors_opening() { keep_going; picture_changed "$work/doors.png" 1500 140x70+420+345; }
act_until 100 'titled && click_at 489 320' doors_opening || fail "the play sign did not open the doors"
calendar_shown() { keep_going; window_shot && near 400 568 63 191 79 && ! title_shown; }
wait_until 100 calendar_shown || fail "the doors did not lead to the calendar"
keep calendar
# The cursor on its way: the page is no longer as it came in.
wait_until 100 picture_changed "$shots/journey-calendar.png" 300 || fail "the calendar's cursor did not move"
keep calendar2
# The office: its cash plate and its blue "Main Menu" button; the scanner comes in over
# the first disease.
office_shown() { keep_going; window_shot && near 735 140 255 209 90 && near 70 80 65 128 215; }
act_until 200 'office_shown || click_at 400 568' office_shown || fail "the calendar's OK did not lead to the office"
scan_offered() { keep_going; window_shot && near 380 360 228 110 46; }
wait_until 100 scan_offered || fail "the office offered no scan"
keep office
# The scanner's button takes a click once the scanner has slid to rest, which the office
# tells scripts with the button's place.
wait_line '^office scan ' 20 || fail "the office's scan button did not come to rest"
click_at 460 347
# The scan is over once the office tells scripts where level 1's hot spot is (a line a
# developer build prints; the clicks stay a player's).
wait_line '^office hotspot 1 ' 60 || fail "the scan revealed no hot spot of level 1"
window_shot && keep scanned
# Level 1's hot spot: the how-to-play page of the player's first level comes first.
click_at 388 314
page_shown() { keep_going; window_shot && near 400 563 63 191 79 && near 30 300 30 50 120; }
wait_until 100 page_shown || fail "level 1 did not open with the how-to-play page"
keep instructions
# The page takes a click once it has faded in: again while it shows.
act_until 100 'page_shown && click_at 400 563' eval '! page_shown' || fail "the how-to-play page's OK did not lead on"
# Level 1 begins with its hint scroll: its OK rolls it away.
hint_shown() { keep_going; window_shot && near 400 535 63 191 79 && near 300 100 245 230 200; }
wait_until 200 hint_shown || fail "level 1 did not begin with its hint scroll"
keep hint
# The scroll drops a click that comes while it still moves: its OK is clicked again while
# its paper stands, until the scroll rolls away.
hint_gone() { keep_going; window_shot && ! near 300 100 245 230 200; }
act_until 200 'near 300 100 245 230 200 && click_at 400 535' hint_gone || fail "the hint scroll's OK did not roll it away"
# The board's place follows from the level's size (it is centred, cells of 48 pixels,
# shifted 43 pixels right of the middle for the heads-up display).
layout=$(dirname "$program")/Data/levels/layouts/level001.txt
read -r cols rows <<<"$(tr -d '\r' <"$layout" | sed -n 's/^Size=\([0-9]*\),\([0-9]*\)$/\1 \2/p')"
left=$(((800 - 48 * cols) / 2 + 43))
top=$(((600 - 48 * rows) / 2))
# The board at rest with the scroll rolled away: the scroll's paper is gone and two
# pictures of the board in a row are the same.
board_at_rest() {
    keep_going
    window_shot && ! near 300 100 245 230 200 && window_still 100 "$((48 * cols))x$((48 * rows))+$left+$top"
}
wait_until 200 board_at_rest || fail "the hint scroll did not roll away from a board at rest"
keep rest
# The board takes no move until its "GO!" has shown, a moment after the scroll has gone;
# from then on the level's clock runs, and the thermometer's "3:00" turns to "2:59".
clock_runs() { keep_going; picture_changed "$shots/journey-rest.png" 10 36x16+758+406; }
wait_until 100 clock_runs || fail "the level's clock did not start after the hint scroll"
wait_until 100 board_at_rest || fail "the board did not come to rest after its GO"
keep board

# A winning swap, found as a player finds one: by looking at the board. Each cell's
# average colour names its piece; a swap of two neighbours that lines up three of a kind
# is the move.
mask=$(tr -d '\r' <"$layout" | sed -n '/^Active\/Gunk Cells:/,/^Crud Cells:/p' | sed '1d;$d' | tr ',' ' ')
find_move() {
    convert "$work/s.png" -resize 800x600\! -crop "$((48 * cols))x$((48 * rows))+$left+$top" +repage \
        -scale "${cols}x${rows}!" -depth 8 txt:- |
        awk -v cols="$cols" -v rows="$rows" -v left="$left" -v top="$top" -v mask="$mask" '
        function near(a, b) { return (abs(R[a] - R[b]) + abs(G[a] - G[b]) + abs(B[a] - B[b])) < 45 }
        function abs(v) { return v < 0 ? -v : v }
        function at(c, r) { return (c < 0 || r < 0 || c >= cols || r >= rows) ? -1 : T[c, r] }
        function line(c, r, t, dc, dr,   n, i) {
            n = 1
            for (i = 1; at(c + i * dc, r + i * dr) == t; i++) n++
            for (i = 1; at(c - i * dc, r - i * dr) == t; i++) n++
            return n >= 3
        }
        function makes(c, r, t) { return t >= 0 && (line(c, r, t, 1, 0) || line(c, r, t, 0, 1)) }
        function try(c, r, d, e,   a, b, ok) {
            a = at(c, r); b = at(d, e)
            if (a < 0 || b < 0 || a == b) return 0
            T[c, r] = b; T[d, e] = a
            ok = makes(c, r, b) || makes(d, e, a)
            T[c, r] = a; T[d, e] = b
            if (ok) print left + 48 * c + 24, top + 48 * r + 24, left + 48 * d + 24, top + 48 * e + 24
            return ok
        }
        BEGIN { split(mask, M, " ") }
        /^[0-9]/ {
            split($1, p, "[,:]"); c = p[1]; r = p[2]
            gsub(/[()]/, "", $2); split($2, v, ",")
            k = c + cols * r; R[k] = v[1]; G[k] = v[2]; B[k] = v[3]
            T[c, r] = -1
            if (M[k + 1] == 0) next
            for (t = 0; t < types; t++) if (near(k, Rep[t])) break
            if (t == types) Rep[types++] = k
            T[c, r] = t
        }
        END {
            for (r = 0; r < rows; r++) for (c = 0; c < cols; c++)
                if (try(c, r, c + 1, r) || try(c, r, c, r + 1)) exit
        }'
}
move=$(find_move)
[ -n "$move" ] || fail "no swap on the board lines up three"
read -r x1 y1 x2 y2 <<<"$move"
click_at "$x1" "$y1"
click_at "$x2" "$y2"
# The level is won: the board is emptied (its cells' plain purple) under the fireworks,
# then the result's panel comes up (navy, with the green OK below).
result_shown() { colour_at 400 300 20-45 30-55 65-100 && colour_at 400 515 100-180 180-255 100-190; }
result_up() { keep_going; window_shot && result_shown; }
emptied() {
    local n=0 r g b
    keep_going
    window_shot || return 1
    result_shown && return 0
    # Four cells' colours in one look, a line each.
    while read -r r g b; do
        [ "$r" -ge 50 ] && [ "$r" -le 140 ] && [ "$g" -ge 35 ] && [ "$g" -le 100 ] && [ "$b" -ge 65 ] &&
            [ "$b" -le 155 ] && n=$((n + 1))
    done < <(e2e_pixels rgb "$work/s.png" 450 300 500 200 350 400 450 400)
    [ "$n" -ge 3 ]
}
wait_until 100 emptied || fail "the swap did not win the level"
keep won
wait_until 300 result_up || fail "the level's result did not show"
keep result
# Clicks go through it, back to the office.
act_until 300 'office_shown || click_at 20 20' office_shown || fail "the level's result did not lead back to the office"
keep office-again
running "$pid" || fail "the program ended in the office"
echo "PASS: a new player's name, mode, the calendar, the office's scan and level 1 won, back in the office"
