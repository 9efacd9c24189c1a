"""Heads-up display: panels, goal lamps, the thermometer time bar, the eight
power-up slots in every state, level pips, the power-up pointers and the tips."""
import math

from svgkit import (OUTLINE, PAL, Doc, circle_path, darken, ellipse_path, fmt, lighten, mix, rect_path,
                    rounded_poly, shiny, star_points, text)
from board import POWERUP_COLOURS, powerup_glyph

H = "graphics/HUD/"
PANEL = "#2d4a9a"      # panel blue
PANEL_RIM = "#f0a030"  # the board's golden rail


def panel(w, h, r=12, corners="all", inset=True):
    """A HUD panel: blue enamel plate with the golden rail of the board around it."""
    doc = Doc(w, h)
    pad = 2
    d = rect_path(pad, pad, w - 2 * pad, h - 2 * pad, r)
    if corners == "bottom":  # flush with the top edge of the screen
        d = rounded_poly([(pad, -20), (w - pad, -20), (w - pad, h - pad), (pad, h - pad)], r)
    elif corners == "right":  # flush with the left edge
        d = rounded_poly([(-20, pad), (w - pad, pad), (w - pad, h - pad), (-20, h - pad)], r)
    doc.add('<path d="%s" fill="%s"/>' % (d, doc.linear([(0, lighten(PANEL, 0.2)), (1, darken(PANEL, 0.25))])))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="3.5"/>' % (d, PANEL_RIM))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="1.5" transform="translate(0 0)"/>' % (d, OUTLINE))
    if inset:
        doc.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="1" opacity="0.25" '
                'transform="translate(%s %s) scale(%s %s)"/>' % (d, fmt(w * 0.03), fmt(h * 0.03 + 1), 0.94, 0.94))
    return doc


def goal_panel():
    doc = panel(150, 82, 14, "right")
    for y in (26, 56):
        doc.add('<rect x="8" y="%d" width="104" height="22" rx="8" fill="%s" opacity="0.55"/>' % (y - 17, darken(PANEL, 0.5)))
    return doc.svg()


def powerup_panel():
    doc = panel(110, 207, 14, "right")
    for i in range(8):
        x = 3 + 52 * (i % 2)
        y = 399 + 50 * (i // 2) - (600 - 207)
        doc.add('<circle cx="%d" cy="%s" r="23" fill="%s" opacity="0.6"/>' % (x + 24, fmt(y + 23.5), darken(PANEL, 0.55)))
    return doc.svg()


def level_name_panel():
    return panel(338, 32, 12, "bottom").svg()


def score_panel():
    doc = panel(200, 36, 12, "bottom")
    doc.add('<rect x="42" y="3" width="116" height="26" rx="9" fill="%s" opacity="0.6"/>' % darken(PANEL, 0.55))
    return doc.svg()


def done_panel():
    return panel(76, 54, 12, "bottom").svg()


def lamp(colour):
    doc = Doc(18, 18)
    doc.add('<circle cx="9" cy="9" r="8" fill="%s"/>' % doc.radial([(0, lighten(colour, 0.2)), (1, colour)], 0.5, 0.5, 0.5))
    doc.add(shiny(doc, circle_path(9, 9, 6.5), colour, hl=(7, 6, 3.5, 2.5), width=1.5))
    return doc.svg()


# ---- the time bar: a thermometer ----------------------------------------------------

TUBE_H = 300  # height of the liquid column ("TimerFull")
EMPTY_W, EMPTY_H = 46, 15 + TUBE_H + 24


def timer_empty():
    doc = Doc(EMPTY_W, EMPTY_H)
    tube = rect_path(13, 4, 20, 15 + TUBE_H, 10)
    doc.add('<path d="%s" fill="#e8f0ff" stroke="%s" stroke-width="2"/>' % (tube, OUTLINE))
    doc.add('<rect x="16" y="12" width="14" height="%d" rx="6" fill="%s"/>' % (TUBE_H + 6, "#33405e"))
    for k in range(1, 10):  # scale marks
        y = 15 + TUBE_H * k / 10
        doc.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="1.4"/>' % (
            fmt(8), fmt(y), fmt(13), fmt(y), "#dfe6f5" if k % 5 else "#ffe14a"))
        doc.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="0.8"/>' % (
            fmt(8), fmt(y + 1.2), fmt(13), fmt(y + 1.2), OUTLINE))
    cy = 15 + TUBE_H
    doc.add(shiny(doc, circle_path(23, cy, 21.5), "#d8283a", hl=(16, cy - 8, 8, 5), width=2.2, strength=0.6))
    return doc.svg()


def timer_full():
    doc = Doc(18, TUBE_H)
    doc.add('<rect x="2" y="0" width="14" height="%d" fill="%s"/>' % (TUBE_H, doc.linear(
        [(0, "#ff6a5a"), (0.5, "#f03a3a"), (1, "#c8283a")], 0, 0, 1, 0)))
    doc.add('<rect x="4" y="0" width="3" height="%d" fill="#fff" opacity="0.35"/>' % TUBE_H)
    return doc.svg()


def timer_tip():
    doc = Doc(14, 10)
    doc.add('<ellipse cx="7" cy="5" rx="6" ry="3.2" fill="#ff8a7a" stroke="%s" stroke-width="1"/>' % darken("#f03a3a", 0.5))
    doc.add('<ellipse cx="5.5" cy="4" rx="2.5" ry="1.2" fill="#fff" opacity="0.7"/>')
    return doc.svg()


def timer_top_layer():
    """Glass shine over the column."""
    doc = Doc(32, TUBE_H + 10)
    doc.add('<rect x="8" y="2" width="5" height="%d" rx="2.5" fill="#ffffff" opacity="0.45"/>' % (TUBE_H + 2))
    doc.add('<rect x="18" y="6" width="2" height="%d" rx="1" fill="#ffffff" opacity="0.25"/>' % (TUBE_H - 10))
    return doc.svg()


def clamp(h, top):
    doc = Doc(24, h)
    body = rect_path(1, 1, 22, h - 2, 5)
    doc.add(shiny(doc, body, "#c8ced9", hl=(8, h * 0.3, 4, h * 0.3), width=1.8))
    for y in (range(8, h - 6, 8) if top else range(6, h - 4, 8)):
        doc.add('<line x1="4" y1="%d" x2="20" y2="%d" stroke="%s" stroke-width="1.2" opacity="0.6"/>' % (y, y, darken("#c8ced9", 0.5)))
    if top:
        doc.add('<circle cx="12" cy="%d" r="3" fill="%s" stroke="%s" stroke-width="1"/>' % (h // 3, PANEL_RIM, OUTLINE))
    return doc.svg()


def relaxed():
    doc = Doc(20, 170)
    doc.add('<rect x="0.5" y="0.5" width="19" height="169" rx="8" fill="#3fbf4f" stroke="%s" stroke-width="1.5"/>' % OUTLINE)
    for i, ch in enumerate("RELAXED"):
        doc.add(text(10, 20 + i * 22, ch, 16, "#ffffff", stroke=OUTLINE, sw=2, family="League Spartan", weight="900"))
    return doc.svg()


def tooltip():
    doc = Doc(126, 70)
    d = "M6 4 H120 Q124 4 124 8 V52 Q124 56 120 56 H40 L30 67 L28 56 H6 Q2 56 2 52 V8 Q2 4 6 4 Z"
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (
        d, doc.linear([(0, "#fffdf2"), (1, "#fff0c0")]), OUTLINE))
    doc.add('<path d="M8 7 H118" stroke="#ffffff" stroke-width="2" opacity="0.8"/>')
    return doc.svg()


def tip_arrow(w, h, left=True, colour="#fff6c8", dark=False):
    """A banner arrow that carries a tip's text: the point shows where to look. The dark
    one is a deep navy with an orange rim, dark enough for a tip written in light blue."""
    doc = Doc(w, h)
    p = h / 2.0
    pts = [(2, p), (p + 2, 2), (w - 3, 2), (w - 3, h - 2), (p + 2, h - 2)]
    if not left:
        pts = [(w - x, y) for x, y in pts]
    d = rounded_poly(pts, 5)
    if dark:
        doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2.2"/>' % (
            d, doc.linear([(0, "#111938"), (1, "#070b1e")]), OUTLINE))
        doc.add('<path d="%s" fill="none" stroke="#f0a030" stroke-width="2" opacity="0.9" transform="translate(%s %s) '
                'scale(%s %s)"/>' % (d, fmt(w * 0.03), fmt(h * 0.09), fmt(0.94), fmt(0.82)))
        return doc.svg()
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2.2"/>' % (
        d, doc.linear([(0, lighten(colour, 0.6)), (1, colour)]), OUTLINE))
    doc.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="1.2" opacity="0.7" transform="translate(0 1.5) '
            'scale(1 0.9)"/>' % d)
    return doc.svg()


def tip_arrow_vertical(w, h, down=True, colour="#fff6c8"):
    """A banner that carries a tip's text with a small point under (or over) its middle:
    the tips that stand in the narrow bands every board leaves free (above the power-up
    panel, below the clock) point down or up at what they are about."""
    doc = Doc(w, h)
    d, half = VERTICAL_TIP_POINT, 11
    top, bottom, cx = 2, h - 2 - d, w / 2.0
    pts = [(2, top), (w - 2, top), (w - 2, bottom), (cx + half, bottom), (cx, h - 2), (cx - half, bottom), (2, bottom)]
    if not down:
        pts = [(x, h - y) for x, y in pts]
    path = rounded_poly(pts, 5)
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2.2"/>' % (
        path, doc.linear([(0, lighten(colour, 0.6)), (1, colour)]), OUTLINE))
    doc.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="1.2" opacity="0.7" transform="translate(%s %s) '
            'scale(0.9)"/>' % (path, fmt(w * 0.05), fmt(h * 0.05)))
    return doc.svg()


# The depth of a vertical tip's point.
VERTICAL_TIP_POINT = 12


# ---- power-up slots ------------------------------------------------------------------------

CX, CY, R = 24, 23.5, 21


def slot_disc(doc, colour, rim=True, glow=False):
    g = ['<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (CX, CY, R, doc.radial(
        [(0, lighten(colour, 0.35)), (0.7, colour), (1, darken(colour, 0.4))], 0.4, 0.35, 0.7))]
    if rim:
        g.append(rim_ring(doc))
    return "".join(g)


def rim_ring(doc, colour="#d8dee8"):
    return ('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="4.5"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="2.6"/>'
            '<path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="#ffffff" stroke-width="1.2" opacity="0.8"/>') % (
        CX, CY, R + 0.5, OUTLINE, CX, CY, R + 0.5, doc.linear([(0, "#ffffff"), (1, colour)]),
        fmt(CX - 16), fmt(CY - 13), R, R, fmt(CX + 10), fmt(CY - 19))


def icon(p, colour, grey=False):
    """A power-up's tool drawn large inside its slot."""
    c = "#9098a8" if grey else colour
    back = '<circle cx="%s" cy="%s" r="14" fill="%s" opacity="%s"/>' % (CX, CY, "#ffffff", "0.0")
    glyph_out = powerup_glyph(p, CX, CY, 0.78, OUTLINE)
    # a thick dark outline under a coloured stroke: readable on any fill
    thick = glyph_out.replace('stroke-width="4"', 'stroke-width="7.5"').replace('stroke-width="2"', 'stroke-width="5"')
    col = powerup_glyph(p, CX, CY, 0.78, lighten(c, 0.15))
    return back + thick + col


def pictures():
    out = []
    out += [(H + "Panels/GoalPanel.png", goal_panel), (H + "Panels/PowerupPanel.png", powerup_panel),
            (H + "Panels/LevelNamePanel.png", level_name_panel), (H + "Panels/ScorePanel.png", score_panel),
            (H + "Panels/TopClamp.png", lambda: clamp(50, True)), (H + "Panels/BottomClamp.png", lambda: clamp(26, False)),
            (H + "Panels/DoneButtonPanel.png", done_panel), (H + "Relaxed.png", relaxed),
            (H + "tooltip.png", tooltip),
            (H + "Panels/RedLight.png", lambda: lamp("#ff3030")), (H + "Panels/GreenLight.png", lambda: lamp("#40e040")),
            (H + "TimerEmpty.png", timer_empty), (H + "TimerFull.png", timer_full),
            (H + "TimerTopLayer.png", timer_top_layer), (H + "TimerTip.png", timer_tip),
            # Two lines high: the power-up tips stand in the gap between the slots and the
            # board, and their text wraps to fit.
            (H + "TipArrowLeft.png", lambda: tip_arrow(112, 44)),
            # One line high: it stands between the level's name panel and the gunk's big text.
            (H + "TipArrowLeft_BIG.png", lambda: tip_arrow(230, 32, dark=True)),
            (H + "TipArrowRight.png", lambda: tip_arrow(170, 34, left=False, colour="#ffe0d0")),
            # The new-tool tip above the power-up panel (two lines: "New tool!" and "Fill it
            # up!") and the low-time tip below the clock, in the column right of every board.
            (H + "TipArrowDown.png", lambda: tip_arrow_vertical(90, 58)),
            (H + "TipArrowUp.png", lambda: tip_arrow_vertical(46, 58, down=False, colour="#ffe0d0"))]

    def strip8(fn, w=48):
        def make():
            doc = Doc(w * 8, w)
            for p in range(8):
                doc.add('<g transform="translate(%d 0)">%s</g>' % (w * p, fn(doc, p)))
            return doc.svg()
        return make

    def blank(doc, p):
        return (slot_disc(doc, "#4a5068") + icon(p, "#6a7080", grey=True).replace('"#9098a8"', '"#5e6475"') +
                '<g transform="translate(31 29)"><path d="M-4 0 v-3 a4 4 0 0 1 8 0 v3" fill="none" stroke="%s" '
                'stroke-width="3"/><rect x="-6" y="-1" width="12" height="9" rx="2" fill="#ffc52e" stroke="%s" '
                'stroke-width="1.4"/></g>' % (OUTLINE, OUTLINE))

    def empty_l1(doc, p):
        return slot_disc(doc, "#25305a") + icon(p, "", grey=True)

    def ready_l1(doc, p):
        return slot_disc(doc, mix(POWERUP_COLOURS[p], "#ffffff", 0.45)) + icon(p, POWERUP_COLOURS[p])

    def filling(doc, p):
        return icon(p, "", grey=True)

    def rim(doc, p):
        return rim_ring(doc, POWERUP_COLOURS[p])

    def ready_glow(doc, p):
        return '<circle cx="30" cy="29.5" r="26" fill="%s"/>' % doc.radial(
            [(0, "#fffbe0", 0.0), (0.7, "#fff2a0", 0.9), (0.85, "#ffc830", 0.7), (1, "#ff9a20", 0.0)], 0.5, 0.5, 0.5)

    out += [(H + "PowBlank.png", strip8(blank)), (H + "PowEmpty_L1.png", strip8(empty_l1)),
            (H + "PowReady_L1.png", strip8(ready_l1)), (H + "PowEmptyFilling.png", strip8(filling)),
            (H + "CircleRim.png", strip8(rim)), (H + "PowReady.png", strip8(ready_glow, 60))]

    def circle_bg(colour, liquid):
        def make():
            doc = Doc(48, 48)
            if liquid:
                doc.add('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (CX, CY, R, doc.linear(
                    [(0, "#9af0ff"), (0.5, "#30c8e8"), (1, "#1a7ab8")])))
                for bx, by, br in [(18, 30, 2), (28, 36, 1.5), (31, 26, 1.2)]:
                    doc.add('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.6"/>' % (bx, by, br))
            else:
                doc.add('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (CX, CY, R, doc.radial(
                    [(0, "#3a4880"), (1, "#161c38")], 0.45, 0.4, 0.7)))
            return doc.svg()
        return make

    def fill_line():
        doc = Doc(48, 2)
        doc.add('<rect x="0" y="0" width="48" height="1" fill="#e8ffff"/><rect x="0" y="1" width="48" height="1" '
                'fill="#80e8ff"/>')
        return doc.svg()

    def power_levels():
        doc = Doc(48, 16)
        for lv in range(3):
            g = '<g transform="translate(%d 0)">' % (16 * lv)
            g += '<rect x="1" y="1" width="14" height="14" rx="4" fill="%s" stroke="%s" stroke-width="1.4"/>' % (
                ["#cd7f32", "#c8d0dc", "#ffc52e"][lv], OUTLINE)
            g += text(8, 12.5, str(lv + 1), 11, "#ffffff", stroke=OUTLINE, sw=2, family="League Spartan", weight="900")
            doc.add(g + "</g>")
        return doc.svg()

    out += [(H + "BackgroundCircleEmpty.png", circle_bg("", False)),
            (H + "BackgroundCircleFull.png", circle_bg("", True)), (H + "FillLine.png", fill_line),
            (H + "Power_levels.png", power_levels)]
    out += cursors()
    return out


# ---- power-up pointers ---------------------------------------------------------------------

C = H + "Cursors/"


def syringe(doc, i):
    """Needle tip at (8, 4); the plunger pushes in over the frames."""
    push = i * 3.0
    g = ['<g transform="translate(8 4) rotate(45) ">']
    # along +x after rotating 45 degrees the syringe runs down-right from the tip
    g.append('<line x1="0" y1="0" x2="14" y2="0" stroke="%s" stroke-width="3"/>' % OUTLINE)
    g.append('<line x1="0.5" y1="0" x2="14" y2="0" stroke="#e8eef8" stroke-width="1.4"/>')
    barrel = rect_path(14, -7, 36, 14, 3)
    g.append(shiny(doc, barrel, "#e8f4ff", hl=(26, -3, 12, 2.5), width=2.0, strength=0.7))
    g.append('<rect x="16" y="-5" width="%s" height="10" rx="2" fill="#3fb6ff" opacity="0.85"/>' % fmt(30 - push))
    for k in range(4):
        g.append('<line x1="%d" y1="-7" x2="%d" y2="-2" stroke="%s" stroke-width="1"/>' % (20 + 7 * k, 20 + 7 * k, OUTLINE))
    g.append('<rect x="%s" y="-2" width="16" height="4" fill="#c8ced9" stroke="%s" stroke-width="1.4"/>' % (
        fmt(48 - push), OUTLINE))
    g.append('<rect x="%s" y="-8" width="4" height="16" rx="1.5" fill="#c8ced9" stroke="%s" stroke-width="1.4"/>' % (
        fmt(63 - push - 4), OUTLINE))
    g.append('<rect x="48" y="-11" width="3" height="22" rx="1.5" fill="#c8ced9" stroke="%s" stroke-width="1.4"/>' % OUTLINE)
    g.append("</g>")
    if i >= 2:
        g.append('<circle cx="%s" cy="%s" r="%s" fill="#3fb6ff" stroke="%s" stroke-width="1"/>' % (
            fmt(6 - i * 0.3), fmt(2 + i * 0.6), fmt(1 + i * 0.4), OUTLINE))
    return "".join(g)


def dropper(doc, i):
    """Tip at (3, 17); the bulb squeezes and a drop forms and falls."""
    squeeze = [0, 0.15, 0.35, 0.5, 0.35, 0.1][i]
    g = ['<g transform="translate(3 17) rotate(52)">']
    g.append('<path d="M0 0 L10 -3 L10 3 Z" fill="#e8f4ff" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>' % OUTLINE)
    g.append(shiny(doc, rect_path(10, -5, 22, 10, 2), "#e8f4ff", hl=(16, -2, 6, 2), width=1.8))
    g.append('<rect x="12" y="-3" width="18" height="6" fill="#ffb020" opacity="0.9"/>')
    bw = 9 * (1 - squeeze)
    g.append(shiny(doc, ellipse_path(40, 0, 9, max(3.5, bw)), "#ff7a30", hl=(37, -3, 4, 2), width=1.8))
    g.append("</g>")
    drop_y = [0, 0, 2, 6, 14, 24][i]
    if i >= 2:
        g.append('<path d="M3 %s q3 4 0 6 q-3 -2 0 -6 Z" fill="#ffb020" stroke="%s" stroke-width="1"/>' % (
            fmt(18 + drop_y), OUTLINE))
    return "".join(g)


def leech(doc):
    g = []
    body = "M10 30 C8 18 20 10 30 14 C40 18 42 30 34 36 C26 42 12 40 10 30 Z"
    g.append(shiny(doc, body, "#6a4a8a", hl=(22, 18, 8, 4), width=2.0))
    for k in range(4):
        g.append('<path d="M%d %d q4 4 0 9" fill="none" stroke="%s" stroke-width="1.2" opacity="0.7"/>' % (
            16 + 5 * k, 16 + k, darken("#6a4a8a", 0.5)))
    g.append('<circle cx="30" cy="20" r="3.5" fill="#fff" stroke="%s" stroke-width="1.2"/><circle cx="31" cy="20.5" '
             'r="1.6" fill="%s"/>' % (OUTLINE, OUTLINE))
    g.append('<circle cx="24" cy="24" r="3" fill="#e8383d" stroke="%s" stroke-width="1.2"/>' % OUTLINE)
    return "".join(g)


def zapper(doc, i):
    """A fly swatter of wire mesh with a spark at its tip (27, 31)."""
    g = ['<g>']
    g.append('<line x1="40" y1="46" x2="56" y2="76" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % OUTLINE)
    g.append('<line x1="40" y1="46" x2="56" y2="76" stroke="#ffb020" stroke-width="4" stroke-linecap="round"/>')
    head = ellipse_path(32, 34, 15, 17)
    g.append('<path d="%s" fill="#3a4a7a" fill-opacity="0.55" stroke="%s" stroke-width="3"/>' % (head, OUTLINE))
    g.append('<path d="%s" fill="none" stroke="#c8ced9" stroke-width="1.6"/>' % head)
    cp = doc.clip('<path d="%s"/>' % head)
    mesh = "".join('<line x1="%d" y1="10" x2="%d" y2="60" stroke="#9ae0ff" stroke-width="0.9"/>' % (x, x)
                   for x in range(18, 48, 5))
    mesh += "".join('<line x1="10" y1="%d" x2="60" y2="%d" stroke="#9ae0ff" stroke-width="0.9"/>' % (y, y)
                    for y in range(18, 54, 5))
    g.append('<g clip-path="%s">%s</g>' % (cp, mesh))
    # sparks crawl over the mesh, frame by frame
    import random
    r = random.Random(400 + i)
    for _ in range(2):
        x, y = 27 + r.uniform(-10, 10), 31 + r.uniform(-12, 12)
        d = "M%s %s" % (fmt(x), fmt(y))
        for _ in range(3):
            x += r.uniform(-5, 5)
            y += r.uniform(-5, 5)
            d += " L%s %s" % (fmt(x), fmt(y))
        g.append('<path d="%s" fill="none" stroke="#fffac0" stroke-width="1.8"/>' % d)
    g.append('<circle cx="27" cy="31" r="%s" fill="#fffac0" stroke="#40a0ff" stroke-width="1.2"/>' % fmt(2 + (i % 3)))
    g.append("</g>")
    return "".join(g)


def adsec(doc, i):
    """A capsule that pops open at the top (32, 15) to release its charge."""
    open_ = [0, 0.1, 0.25, 0.45, 0.65, 0.85, 1.0][i]
    g = []
    g.append(shiny(doc, rect_path(20, 26, 24, 30, 11), "#b070ff", hl=(27, 33, 5, 8), width=2.0))
    lid_y = 15 - 8 * open_
    g.append('<g transform="rotate(%s 44 %s)">%s</g>' % (fmt(-50 * open_), fmt(lid_y + 11),
                                                           shiny(doc, rect_path(20, lid_y, 24, 14, 9), "#ffe640",
                                                                 hl=(28, lid_y + 4, 6, 3), width=2.0)))
    if open_ > 0.3:
        for k in range(3):
            a = math.radians(-90 + (k - 1) * 35)
            r1 = 6 + 10 * open_
            g.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#fff6a0" stroke-width="2.2" stroke-linecap="round"/>' % (
                fmt(32 + r1 * math.cos(a)), fmt(22 + r1 * math.sin(a)), fmt(32 + (r1 + 5) * math.cos(a)),
                fmt(22 + (r1 + 5) * math.sin(a))))
    return "".join(g)


def hammer(doc, i):
    """Head at (24, 24); the hammer swings down over three frames."""
    ang = [-25, 0, 20][i]
    g = ['<g transform="rotate(%s 24 24)">' % ang]
    g.append('<line x1="30" y1="30" x2="56" y2="56" stroke="%s" stroke-width="9" stroke-linecap="round"/>' % OUTLINE)
    g.append('<line x1="30" y1="30" x2="56" y2="56" stroke="#c8884a" stroke-width="5.5" stroke-linecap="round"/>')
    head = rounded_poly([(8, 22), (22, 8), (40, 26), (26, 40)], 3)
    g.append(shiny(doc, head, "#a8b0c0", hl=(20, 18, 8, 4), width=2.2))
    g.append('<path d="M8 22 L22 8" stroke="#ffffff" stroke-width="1.5" opacity="0.6"/>')
    g.append("</g>")
    return "".join(g)


def torch(doc):
    """A blowtorch with its nozzle at (11, 9)."""
    g = []
    g.append('<path d="M11 9 L20 18" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % OUTLINE)
    g.append('<path d="M11 9 L20 18" stroke="#c8ced9" stroke-width="4" stroke-linecap="round"/>')
    g.append('<path d="M18 16 L30 28" stroke="%s" stroke-width="9" stroke-linecap="round"/>' % OUTLINE)
    g.append('<path d="M18 16 L30 28" stroke="#8a94a8" stroke-width="6" stroke-linecap="round"/>')
    tank = rounded_poly([(26, 30), (36, 20), (56, 40), (46, 50)], 7)
    g.append(shiny(doc, tank, "#e8383d", hl=(36, 30, 8, 4), width=2.2))
    g.append('<circle cx="33" cy="24" r="3.5" fill="#ffc52e" stroke="%s" stroke-width="1.4"/>' % OUTLINE)
    return "".join(g)


def torch_flame():
    doc = Doc(48, 16)
    for f in range(2):
        L = 20 if f == 0 else 16
        g = '<g transform="translate(%d 0)">' % (24 * f)
        outer = "M24 8 Q%s 0 %s 8 Q%s 16 24 8 Z" % (fmt(24 - L * 0.6), fmt(24 - L), fmt(24 - L * 0.6))
        inner = "M24 8 Q%s 3 %s 8 Q%s 13 24 8 Z" % (fmt(24 - L * 0.4), fmt(24 - L * 0.7), fmt(24 - L * 0.4))
        g += '<path d="%s" fill="#ff8a20" stroke="#e04010" stroke-width="1"/>' % outer
        g += '<path d="%s" fill="#bfe8ff"/>' % inner
        doc.add(g + "</g>")
    return doc.svg()


def gauge(full):
    doc = Doc(10, 32)
    if full:
        doc.add('<rect x="2" y="0" width="6" height="32" fill="%s"/>' % doc.linear(
            [(0, "#ffe640"), (0.5, "#ff9a20"), (1, "#e8383d")]))
    else:
        doc.add('<rect x="0.75" y="0.75" width="8.5" height="30.5" rx="3" fill="#2a2f48" stroke="%s" stroke-width="1.5"/>'
                % OUTLINE)
    return doc.svg()


def cursors():
    def strip(fw, fh, n, fn):
        def make():
            doc = Doc(fw * n, fh)
            for i in range(n):
                doc.add('<svg x="%d" y="0" width="%d" height="%d" overflow="hidden">%s</svg>' % (fw * i, fw, fh, fn(doc, i)))
            return doc.svg()
        return make

    return [(C + "Syringe.png", strip(64, 64, 5, syringe)), (C + "Dropper.png", strip(46, 64, 6, dropper)),
            (C + "Leech.png", strip(48, 48, 1, lambda d, i: leech(d))), (C + "zapper.png", strip(64, 80, 7, zapper)),
            (C + "Adsec.png", strip(64, 64, 7, adsec)), (C + "Hammer.png", strip(80, 80, 3, hammer)),
            (C + "Torch.png", strip(60, 60, 1, lambda d, i: torch(d))), (C + "Torch_Flame.png", torch_flame),
            (C + "Gauge_empty.png", lambda: gauge(False)), (C + "Gauge_full.png", lambda: gauge(True))]
