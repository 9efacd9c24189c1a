"""The calendar: the wall it hangs on, a page for each month (a seasonal picture, the
month's name, the weekdays and the grid of days), the cursor that walks over the days,
Nib's face on each patient day and the salesman's mark on each salesman day.

The game draws a page at (116, 0) and finds its cells by rule: 7 columns, Sunday first,
the top left cell's corner at (185, 309) of the screen, cells 60 by 46 that share their
border lines (59 and 45 pixels apart). Day d of month m lies in cell
d + FIRST_WEEKDAY[m - 1] - 1, as in the game's year."""
import math
import random

from svgkit import OUTLINE, PAL, Doc, circle_path, darken, ellipse_path, fmt, mix, rect_path, shiny, text

G = "graphics/Calendar/"
TITLE_FONT = dict(family="League Spartan", weight="900")

# The year the game plays: the weekday of each month's 1st (0 for Sunday) and the months' lengths.
FIRST_WEEKDAY = [4, 0, 0, 3, 5, 1, 3, 6, 2, 4, 0, 2]
LENGTHS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
          "November", "December"]
WEEKDAYS = ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"]

PAGE_X, PAGE_W, PAGE_H = 116, 552, 598
# The grid on the page (page coordinates).
GRID_X, GRID_Y = 185 - PAGE_X, 309
PITCH_X, PITCH_Y = 59, 45
CELL_W, CELL_H = 60, 46
# The weekdays' baseline over the grid.
WEEKDAY_Y = GRID_Y - 12
PAPER = "#fffdf6"
INK = "#23305a"
SUNDAY = "#d0343a"

SKIN = "#ffc9a0"
HAIR = "#c8642c"


def cell_corner(c):
    """Top left corner of cell c on the page."""
    return GRID_X + PITCH_X * (c % 7), GRID_Y + PITCH_Y * (c // 7)


# ---- the wall ------------------------------------------------------------------------------

def backdrop():
    """The office wall: striped wallpaper above a wooden dado, a window with the sky on
    the left, a framed diploma and a wall clock on the right, and the soft shadow of the
    calendar hanging in the middle (where the pages cover it, from x 116 to 668)."""
    doc = Doc(800, 600)
    doc.add('<rect width="800" height="600" fill="%s"/>' % doc.linear([(0, "#e6f2e4"), (1, "#cfe3cf")]))
    for x in range(0, 800, 40):
        doc.add('<rect x="%d" y="0" width="18" height="600" fill="#ffffff" opacity="0.28"/>' % x)
        doc.add('<rect x="%d" y="0" width="2" height="600" fill="#9cc4a0" opacity="0.35"/>' % (x + 26))
    # the dado rail and the wooden panel below it
    doc.add('<rect x="0" y="470" width="800" height="130" fill="%s"/>' % doc.linear(
        [(0, "#c88a52"), (1, "#935a2e")]))
    for x in range(0, 800, 100):
        doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="2" opacity="0.5"/>' % (
            rect_path(x + 10, 494, 80, 92, 6), darken("#b07040", 0.3)))
    doc.add('<rect x="0" y="462" width="800" height="14" fill="%s" stroke="%s" stroke-width="2"/>' % (
        doc.linear([(0, "#e0a868"), (1, "#a8683a")]), OUTLINE))
    # the window on the left
    win = rect_path(14, 90, 86, 170, 6)
    doc.add('<path d="%s" fill="%s"/>' % (win, doc.linear([(0, "#6cc0f0"), (1, "#d8f2ff")])))
    cp = doc.clip('<path d="%s"/>' % win)
    doc.add('<g clip-path="%s">' % cp)
    doc.add('<circle cx="40" cy="220" r="60" fill="#8ad86a"/><circle cx="100" cy="240" r="50" fill="#6fc858"/>')
    for cx, cy in [(40, 120), (78, 150)]:
        for dx, dy, rr in [(0, 0, 12), (12, -6, 14), (24, 0, 11)]:
            doc.add('<circle cx="%d" cy="%d" r="%d" fill="#ffffff" opacity="0.9"/>' % (cx + dx, cy + dy, rr))
    doc.add('</g>')
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="8"/>' % (win, "#fdfdff"))
    doc.add('<path d="M57 90 V260 M14 175 H100" stroke="#fdfdff" stroke-width="6"/>')
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="2"/>' % (rect_path(10, 86, 94, 178, 8), OUTLINE))
    doc.add('<rect x="6" y="262" width="102" height="10" rx="3" fill="#fdfdff" stroke="%s" stroke-width="2"/>' % OUTLINE)
    # a potted plant on the dado
    doc.add(shiny(doc, "M30 462 L36 420 H84 L90 462 Z", PAL["orange"], width=2))
    for a, c in [(-50, "#3f9a3a"), (-20, "#4fb848"), (10, "#3f9a3a"), (35, "#5ac850"), (-75, "#4fb848")]:
        t = math.radians(a - 90)
        x2, y2 = 60 + 62 * math.cos(t), 420 + 62 * math.sin(t)
        doc.add('<path d="M60 420 Q%s %s %s %s Q%s %s 60 420 Z" fill="%s" stroke="%s" stroke-width="1.5"/>' % (
            fmt(60 + 40 * math.cos(t - 0.4)), fmt(420 + 40 * math.sin(t - 0.4)), fmt(x2), fmt(y2),
            fmt(60 + 40 * math.cos(t + 0.4)), fmt(420 + 40 * math.sin(t + 0.4)), c, OUTLINE))
    # the diploma and the clock on the right
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (rect_path(690, 80, 96, 76, 4), "#b0703c", OUTLINE))
    doc.add('<rect x="698" y="88" width="80" height="60" fill="%s"/>' % PAPER)
    for y in (104, 116, 128):
        doc.add('<line x1="710" y1="%d" x2="766" y2="%d" stroke="%s" stroke-width="2" opacity="0.5"/>' % (y, y, INK))
    doc.add('<circle cx="760" cy="138" r="7" fill="%s" stroke="%s" stroke-width="1.5"/>' % (PAL["red"], OUTLINE))
    doc.add(shiny(doc, circle_path(738, 250, 42), PAL["blue"], width=2.5, hl=(724, 232, 18, 12)))
    doc.add('<circle cx="738" cy="250" r="33" fill="%s" stroke="%s" stroke-width="1.5"/>' % (PAPER, OUTLINE))
    for k in range(12):
        a = math.radians(k * 30)
        doc.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="2"/>' % (
            fmt(738 + 27 * math.sin(a)), fmt(250 - 27 * math.cos(a)), fmt(738 + 31 * math.sin(a)),
            fmt(250 - 31 * math.cos(a)), INK))
    doc.add('<path d="M738 250 L738 228 M738 250 L754 258" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % INK)
    doc.add('<circle cx="738" cy="250" r="3" fill="%s"/>' % PAL["red"])
    # the calendar's shadow on the wall, and the nail it hangs from
    doc.add('<path d="%s" fill="%s" opacity="0.28" filter="%s"/>' % (
        rect_path(PAGE_X + 8, 8, PAGE_W, PAGE_H - 4, 10), OUTLINE, doc.blur(6)))
    return doc.svg()


# ---- the month pages ------------------------------------------------------------------------

# For each month: sky top, sky bottom, ground colour and the motif drawn on it.
SEASONS = [
    ("#8fb8e8", "#e8f2ff", "#ffffff", "snowman"),
    ("#f0a0c8", "#ffe8f2", "#ffffff", "hearts"),
    ("#7ecbf0", "#dff4ff", "#8ad86a", "kite"),
    ("#8aa8c8", "#dfeaf4", "#7ccc60", "rain"),
    ("#7ec8f0", "#e4f6ff", "#7ad35a", "tulips"),
    ("#5fb8f0", "#c6ecff", "#f4dc90", "beach"),
    ("#4fb0f0", "#c0ecff", "#f4dc90", "icecream"),
    ("#5ab0e8", "#d0f0ff", "#3a8ad5", "sailboat"),
    ("#88c0e0", "#f0f4e0", "#8ac858", "apples"),
    ("#f0a860", "#fff0d0", "#c08040", "pumpkin"),
    ("#9aa8b8", "#e4e8ee", "#b08850", "leaves"),
    ("#3a4a8a", "#8a9ad8", "#ffffff", "tree"),
]


def _motif(doc, kind, r):
    """The month's picture, drawn in a frame of 492 by 214 whose top left is (30, 40)."""
    g = []
    cx, ground = 276, 210
    if kind == "snowman":
        for y, rr in [(196, 40), (140, 30), (96, 22)]:
            g.append(shiny(doc, circle_path(cx, y, rr), "#f4f8ff", width=2.5, hl=(cx - rr * 0.3, y - rr * 0.4, rr * 0.5, rr * 0.35)))
        g.append('<path d="M%d 92 l22 4 l-22 4 Z" fill="%s" stroke="%s" stroke-width="1.5"/>' % (cx + 4, PAL["orange"], OUTLINE))
        for dx in (-8, 8):
            g.append('<circle cx="%d" cy="88" r="3" fill="%s"/>' % (cx + dx, OUTLINE))
        g.append('<path d="M%d 110 q22 10 44 0" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % (cx - 22, PAL["red"]))
        g.append(shiny(doc, rect_path(cx - 16, 56, 32, 20, 3), INK, width=2))
        g.append('<rect x="%d" y="72" width="48" height="6" rx="2" fill="%s" stroke="%s" stroke-width="1.5"/>' % (cx - 24, INK, OUTLINE))
    elif kind == "hearts":
        for x, y, s, c in [(150, 120, 1.6, PAL["red"]), (276, 110, 2.2, PAL["pink"]), (400, 130, 1.4, PAL["red"]),
                           (210, 180, 0.9, PAL["pink"]), (350, 185, 1.0, PAL["purple"])]:
            d = "M0 8 C-12 -8 -30 6 -14 22 L0 34 L14 22 C30 6 12 -8 0 8 Z"
            g.append('<g transform="translate(%d %d) scale(%s)">%s</g>' % (x, y - 20, fmt(s), shiny(doc, d, c, width=1.5, hl=(-8, 6, 6, 4))))
    elif kind == "kite":
        g.append('<path d="M330 70 Q300 140 250 170 Q220 190 200 205" fill="none" stroke="%s" stroke-width="1.5"/>' % INK)
        g.append(shiny(doc, "M330 40 L362 74 L330 120 L298 74 Z", PAL["yellow"], width=2))
        g.append('<path d="M330 40 V120 M298 74 H362" stroke="%s" stroke-width="1.5"/>' % OUTLINE)
        for k in range(4):
            g.append('<path d="M%d %d l8 -6 l0 12 Z" fill="%s" stroke="%s" stroke-width="1"/>' % (
                318 - 14 * k, 140 + 10 * k, [PAL["red"], PAL["blue"], PAL["green"], PAL["purple"]][k], OUTLINE))
    elif kind == "rain":
        for x, y in [(200, 80), (330, 70)]:
            for dx, dy, rr in [(0, 0, 26), (30, -14, 32), (62, 0, 24), (30, 10, 26)]:
                g.append('<circle cx="%d" cy="%d" r="%d" fill="#f4f6fa" stroke="#b8c4d4" stroke-width="1"/>' % (x + dx, y + dy, rr))
        for _ in range(26):
            x, y = r.uniform(180, 420), r.uniform(110, 190)
            g.append('<path d="M%s %s q-3 6 0 9 q3 -3 0 -9 Z" fill="%s"/>' % (fmt(x), fmt(y), PAL["blue"]))
        for x, c in [(120, PAL["pink"]), (440, PAL["yellow"])]:
            g.append('<path d="M%d 210 V175" stroke="#3f9a3a" stroke-width="3"/>' % x)
            g.append(shiny(doc, circle_path(x, 170, 9), c, width=1.5))
    elif kind == "tulips":
        for i, x in enumerate(range(100, 470, 46)):
            c = [PAL["red"], PAL["yellow"], PAL["pink"], PAL["purple"], PAL["orange"]][i % 5]
            top = 130 + 20 * math.sin(i * 1.7)
            g.append('<path d="M%d 212 V%s" stroke="#3f9a3a" stroke-width="4"/>' % (x, fmt(top)))
            g.append('<path d="M%d 200 q-16 -10 -14 -26 q10 8 14 20 Z" fill="#4fb848" stroke="%s" stroke-width="1"/>' % (x, OUTLINE))
            d = "M%d %s q-14 -6 -12 -28 l6 8 l6 -12 l6 12 l6 -8 q2 22 -12 28 Z" % (x, fmt(top + 4))
            g.append(shiny(doc, d, c, width=1.5))
    elif kind == "beach":
        g.append('<rect x="0" y="150" width="560" height="30" fill="%s" opacity="0.8"/>' % PAL["cyan"])
        g.append(shiny(doc, circle_path(420, 80, 30), PAL["yellow"], width=2, hl=(410, 70, 14, 10)))
        g.append('<path d="M200 212 L210 120" stroke="%s" stroke-width="3"/>' % OUTLINE)
        d = "M150 126 Q210 70 270 126 Q255 114 240 124 Q225 110 210 122 Q195 110 180 124 Q165 114 150 126 Z"
        g.append(shiny(doc, d, PAL["red"], width=2))
        g.append(shiny(doc, "M310 200 l30 -30 l40 0 l-10 30 Z", PAL["orange"], width=1.5))
    elif kind == "icecream":
        g.append(shiny(doc, circle_path(140, 80, 30), PAL["yellow"], width=2, hl=(130, 70, 14, 10)))
        g.append(shiny(doc, "M256 140 L276 208 L296 140 Z", "#e0a050", width=2))
        for k in range(3):
            g.append('<path d="M%d 146 L%d 190" stroke="%s" stroke-width="1" opacity="0.5"/>' % (262 + 8 * k, 272 + 4 * k, OUTLINE))
        for x, y, c in [(262, 128, PAL["pink"]), (290, 128, "#f8f0d8"), (276, 104, PAL["brown"])]:
            g.append(shiny(doc, circle_path(x, y, 18), c, width=2, hl=(x - 6, y - 7, 7, 5)))
        g.append('<circle cx="276" cy="84" r="6" fill="%s" stroke="%s" stroke-width="1.5"/>' % (PAL["red"], OUTLINE))
    elif kind == "sailboat":
        for k in range(5):
            y = 170 + 10 * k
            pts = " ".join("L%d %s" % (x, fmt(y + 4 * math.sin(x / 18.0 + k))) for x in range(0, 561, 10))
            g.append('<path d="M0 %d %s L560 230 L0 230 Z" fill="%s" opacity="0.35"/>' % (y, pts, "#ffffff"))
        g.append(shiny(doc, "M220 170 L330 170 L312 192 L238 192 Z", PAL["red"], width=2))
        g.append('<path d="M275 170 V70" stroke="%s" stroke-width="3"/>' % OUTLINE)
        g.append(shiny(doc, "M279 74 L279 162 L338 162 Z", "#fdfdff", width=2))
        g.append(shiny(doc, "M271 84 L271 162 L226 162 Z", PAL["yellow"], width=2))
        g.append(shiny(doc, circle_path(450, 70, 26), PAL["yellow"], width=2))
    elif kind == "apples":
        g.append(shiny(doc, "M262 212 L268 140 L284 140 L290 212 Z", PAL["brown"], width=2))
        for dx, dy, rr in [(0, 0, 52), (-50, 20, 40), (50, 20, 40), (0, 40, 44)]:
            g.append(shiny(doc, circle_path(276 + dx, 96 + dy, rr), "#4fb848", width=2))
        for x, y in [(240, 90), (300, 80), (270, 130), (320, 126), (220, 128), (340, 100)]:
            g.append(shiny(doc, circle_path(x, y, 9), PAL["red"], width=1.5, hl=(x - 3, y - 3, 3, 2)))
        g.append(shiny(doc, "M380 212 L384 190 H430 L434 212 Z", PAL["brown"], width=1.5))
        for x in (394, 410, 424):
            g.append(shiny(doc, circle_path(x, 186, 8), PAL["red"], width=1.5))
    elif kind == "pumpkin":
        for dx, rx in [(-26, 30), (26, 30), (0, 34)]:
            g.append(shiny(doc, ellipse_path(276 + dx, 176, rx, 34), PAL["orange"], width=2))
        g.append('<path d="M276 142 q4 -14 14 -18" fill="none" stroke="#3f7a2a" stroke-width="6" stroke-linecap="round"/>')
        for _ in range(14):
            x, y = r.uniform(60, 500), r.uniform(60, 200)
            c = r.choice([PAL["red"], PAL["orange"], PAL["yellow"], PAL["brown"]])
            a = r.uniform(0, 360)
            g.append('<path d="M0 -10 Q9 0 0 10 Q-9 0 0 -10 Z" transform="translate(%s %s) rotate(%s)" fill="%s" '
                     'stroke="%s" stroke-width="1"/>' % (fmt(x), fmt(y), fmt(a), c, OUTLINE))
    elif kind == "leaves":
        g.append(shiny(doc, "M266 212 L270 120 L282 120 L286 212 Z", PAL["brown"], width=2))
        g.append('<path d="M276 140 L230 100 M276 130 L318 92 M276 160 L330 134" stroke="%s" stroke-width="5" '
                 'stroke-linecap="round"/>' % darken(PAL["brown"], 0.2))
        for _ in range(22):
            x, y = r.uniform(120, 440), r.uniform(60, 210)
            c = r.choice([PAL["orange"], PAL["brown"], PAL["red"], PAL["yellow"]])
            g.append('<path d="M0 -9 Q8 0 0 9 Q-8 0 0 -9 Z" transform="translate(%s %s) rotate(%s)" fill="%s" '
                     'stroke="%s" stroke-width="1"/>' % (fmt(x), fmt(y), fmt(r.uniform(0, 360)), c, OUTLINE))
        g.append('<path d="M190 70 q40 -20 80 0" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.7"/>')
    elif kind == "tree":
        for k, (w, y) in enumerate([(120, 200), (96, 160), (70, 122)]):
            g.append(shiny(doc, "M%d %d L276 %d L%d %d Z" % (276 - w // 2, y, y - 60, 276 + w // 2, y), "#3f9a3a", width=2))
        g.append('<rect x="268" y="200" width="16" height="12" fill="%s" stroke="%s" stroke-width="1.5"/>' % (PAL["brown"], OUTLINE))
        g.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (
            "M276 44 l5 10 l11 1 l-8 7 l3 11 l-11 -6 l-11 6 l3 -11 l-8 -7 l11 -1 Z", PAL["yellow"], OUTLINE))
        for x, y, c in [(256, 130, PAL["red"]), (296, 150, PAL["blue"]), (250, 176, PAL["yellow"]),
                        (306, 188, PAL["pink"]), (276, 104, PAL["cyan"]), (236, 196, PAL["purple"])]:
            g.append(shiny(doc, circle_path(x, y, 6), c, width=1.2))
        for _ in range(40):
            g.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.9"/>' % (
                fmt(r.uniform(20, 540)), fmt(r.uniform(20, 200)), fmt(r.uniform(1.5, 3.5))))
    return "".join(g)


def page(m):
    """The page of month m (1 to 12): the binding at the top, the month's picture, its
    name, the weekdays and the grid of days with their numbers (Sundays in red)."""
    top, bottom, ground, motif = SEASONS[m - 1]
    r = random.Random(1220 + m)
    doc = Doc(PAGE_W, PAGE_H)
    paper = rect_path(2, 20, PAGE_W - 4, PAGE_H - 22, 10)
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2.5"/>' % (
        paper, doc.linear([(0, PAPER), (1, "#f6efdc")]), OUTLINE))
    # the pages behind this one, peeking out at the bottom
    doc.add('<path d="M10 %d H%d" stroke="%s" stroke-width="1.5" opacity="0.5"/>' % (PAGE_H - 5, PAGE_W - 10, darken(PAPER, 0.4)))
    # the picture in its frame
    fx, fy, fw, fh = 30, 40, PAGE_W - 60, 208
    frame = rect_path(fx, fy, fw, fh, 8)
    cp = doc.clip('<path d="%s"/>' % frame)
    doc.add('<g clip-path="%s">' % cp)
    doc.add('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (fx, fy, fw, fh, doc.linear([(0, top), (1, bottom)])))
    hill = " ".join("L%d %s" % (x, fmt(fy + 180 + 10 * math.sin(x / 60.0 + m))) for x in range(fx, fx + fw + 1, 12))
    doc.add('<path d="M%d %d %s L%d %d Z" fill="%s"/>' % (fx, fy + fh, hill, fx + fw, fy + fh, ground))
    # the weather over the picture: snow in winter, stars on December's night, clouds else
    if m in (1, 2, 12):
        for _ in range(34 if m == 1 else 18):
            doc.add('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.85"/>' % (
                fmt(r.uniform(fx, fx + fw)), fmt(r.uniform(fy, fy + 170)), fmt(r.uniform(1.5, 3.2))))
    if m not in (1, 12):
        for cx in (r.uniform(60, 160), r.uniform(400, 500)):
            cy = r.uniform(fy + 22, fy + 60)
            for dx, dy, rr in [(0, 0, 14), (16, -8, 18), (34, 0, 13), (17, 6, 14)]:
                doc.add('<circle cx="%s" cy="%s" r="%d" fill="#ffffff" opacity="0.8"/>' % (
                    fmt(cx + dx), fmt(cy + dy), rr))
    doc.add('<g transform="translate(0 %d)">%s</g>' % (fy - 10, _motif(doc, motif, r)))
    doc.add('</g>')
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="2.5"/>' % (frame, OUTLINE))
    # the binding: a red strip with wire rings over the top edge
    doc.add(shiny(doc, rect_path(2, 14, PAGE_W - 4, 18, 6), PAL["red"], width=2))
    for k in range(13):
        x = 30 + k * (PAGE_W - 60) / 12.0
        doc.add('<path d="M%s 26 V6 a5 5 0 0 1 10 0 V26" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (
            fmt(x - 5), OUTLINE))
        doc.add('<path d="M%s 26 V6 a5 5 0 0 1 10 0 V26" fill="none" stroke="#c8ced8" stroke-width="2.5" stroke-linecap="round"/>' % fmt(x - 5))
    # the month's name and the weekdays: the name's descenders end above the weekdays, and
    # the weekdays stand above the reach of the cursor's pulse on the first row (the pulse
    # grows the cursor by 30 per cent about the cell's centre)
    doc.add(text(PAGE_W / 2, WEEKDAY_Y - 20, MONTHS[m - 1], 28, INK, stroke=PAPER, sw=3, **TITLE_FONT))
    for k, wd in enumerate(WEEKDAYS):
        x, _ = cell_corner(k)
        doc.add(text(x + CELL_W / 2, WEEKDAY_Y, wd, 12, SUNDAY if k == 0 else INK))
    # the grid: the rows the month needs, the cells of the days shaded, neighbours sharing
    # their lines. A sixth row holds at most the 30th and 31st at its left, so only their
    # cells are drawn there: the OK button stands over the rest of that row.
    first, length = FIRST_WEEKDAY[m - 1], LENGTHS[m - 1]
    last = first + length - 1  # the cell of the last day
    rows = last // 7 + 1
    full_rows = min(rows, 5)
    gw = PITCH_X * 7 + 1
    tail = last % 7 + 1 if rows > 5 else 0  # cells drawn in the sixth row
    assert tail <= 2, "a sixth row reaching under the OK button"
    doc.add('<rect x="%d" y="%d" width="%d" height="%d" fill="%s" opacity="0.55"/>' % (
        GRID_X, GRID_Y, gw, PITCH_Y * full_rows + 1, mix(PAPER, top, 0.12)))
    for d in range(1, length + 1):
        c = d + first - 1
        x, y = cell_corner(c)
        fill = mix(PAPER, SUNDAY, 0.07) if c % 7 == 0 else "#ffffff"
        doc.add('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (x + 1, y + 1, CELL_W - 2, CELL_H - 2, fill))
        doc.add(text(x + 5, y + 15, str(d), 13, SUNDAY if c % 7 == 0 else INK, anchor="start"))
    line = darken(PAPER, 0.35)
    for k in range(8):
        x = GRID_X + PITCH_X * k + 0.5
        bottom = GRID_Y + PITCH_Y * (6 if tail and k <= tail else full_rows) + 1
        doc.add('<line x1="%s" y1="%d" x2="%s" y2="%d" stroke="%s" stroke-width="1"/>' % (fmt(x), GRID_Y, fmt(x), bottom, line))
    for k in range(full_rows + 1):
        y = GRID_Y + PITCH_Y * k + 0.5
        doc.add('<line x1="%d" y1="%s" x2="%d" y2="%s" stroke="%s" stroke-width="1"/>' % (GRID_X, fmt(y), GRID_X + gw, fmt(y), line))
    if tail:
        y = GRID_Y + PITCH_Y * 6 + 0.5
        doc.add('<line x1="%d" y1="%s" x2="%d" y2="%s" stroke="%s" stroke-width="1"/>' % (
            GRID_X, fmt(y), GRID_X + PITCH_X * tail + 1, fmt(y), line))
    return doc.svg()


# ---- the marks and the cursor ----------------------------------------------------------------

def nib_mark():
    """Nib's face, small, for the lower right of a patient day's cell (the game puts its
    top left one pixel right of and three above the cell's centre)."""
    w, h = 27, 24
    doc = Doc(w, h)
    cx, cy, rr = 14, 13, 9.5
    for side in (-1, 1):
        doc.add(shiny(doc, ellipse_path(cx + side * 10, cy + 1, 2.6, 3.4), SKIN, width=1.2))
    doc.add(shiny(doc, circle_path(cx, cy, rr), SKIN, width=1.6, hl=(cx - 3, cy - 4, 4, 3)))
    tuft = "M%s %s q2 -7 6 -8 q0 4 2 5 q2 -5 6 -5 q-2 4 0 6 q-7 -3 -14 2 Z" % (fmt(cx - 8), fmt(cy - 5))
    doc.add(shiny(doc, tuft, HAIR, width=1.2))
    for side in (-1, 1):
        doc.add('<ellipse cx="%s" cy="%s" rx="1.5" ry="2" fill="%s"/>' % (fmt(cx + side * 3.6), fmt(cy - 1.5), OUTLINE))
    doc.add('<path d="M%s %s q5 5 10 0" fill="none" stroke="%s" stroke-width="1.5" stroke-linecap="round"/>' % (
        fmt(cx - 5), fmt(cy + 3), OUTLINE))
    return doc.svg()


def salesman_mark():
    """The salesman's day, drawn centred on the cell: a green marker frame around the
    cell (the day's number stays readable inside) and his briefcase in the lower left."""
    w, h = CELL_W - 2, CELL_H - 2
    doc = Doc(w, h)
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="4" opacity="0.9"/>' % (
        rect_path(2.5, 2.5, w - 5, h - 5, 8), PAL["green"]))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="1" opacity="0.6"/>' % (
        rect_path(0.8, 0.8, w - 1.6, h - 1.6, 9), darken(PAL["green"], 0.5)))
    bx, by = 7, 24
    doc.add('<path d="M%d %d v-4 h8 v4" fill="none" stroke="%s" stroke-width="2"/>' % (bx + 5, by, OUTLINE))
    doc.add(shiny(doc, rect_path(bx, by, 18, 12, 2.5), PAL["brown"], width=1.5))
    doc.add('<rect x="%d" y="%d" width="4" height="3" fill="%s"/>' % (bx + 7, by + 4, PAL["gold"]))
    return doc.svg()


def cursor():
    """The day cursor, centred on its cell (the game draws it one pixel below the cell's
    centre and swells it by up to 30 per cent, again and again, once it has landed): a
    glowing patch of yellow highlighter in a red rim that leaves the day's number at its
    top left outside, and that even at its largest stays off the numbers of the days
    beside it and below it."""
    hw, hh, r = 21, 15, 7  # the rim's half width, half height and corner radius
    w, h = 2 * hw + 8, 2 * hh + 8
    cx, cy = w / 2.0, h / 2.0
    x0, x1, y0, y1 = cx - hw, cx + hw, cy - hh, cy + hh
    doc = Doc(w, h)
    doc.add('<path d="%s" fill="%s" opacity="0.32"/>' % (rect_path(x0, y0, 2 * hw, 2 * hh, r), PAL["yellow"]))
    # The rim, open at the top left where the day's number stands: from the top edge a
    # little right of the number, round the other three corners, up the left side to
    # just below the number.
    rim = "M%s %s H%s A%d %d 0 0 1 %s %s V%s A%d %d 0 0 1 %s %s H%s A%d %d 0 0 1 %s %s V%s" % (
        fmt(cx - 4), fmt(y0), fmt(x1 - r), r, r, fmt(x1), fmt(y0 + r), fmt(y1 - r), r, r, fmt(x1 - r), fmt(y1),
        fmt(x0 + r), r, r, fmt(x0), fmt(y1 - r), fmt(cy - 3))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>' % (
        rim, OUTLINE))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>' % (
        rim, PAL["red"]))
    return doc.svg()


def pictures():
    items = [(G + "calendar_backdrop.png", backdrop), (G + "cursor.png", cursor), (G + "Nib.png", nib_mark),
             (G + "salesman.png", salesman_mark)]
    for m in range(1, 13):
        items.append((G + "calendar_%d.png" % m, (lambda m=m: page(m))))
    return items
