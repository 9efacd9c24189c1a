"""Bonus items on the board (48 by 48 frames): the spinning coin, the five bombs,
fresh start, candy bag, mega pill and medical grant."""
import math

from svgkit import (OUTLINE, PAL, Doc, circle_path, darken, ellipse_path, fmt, lighten, poly_path, rect_path,
                    rounded_poly, shiny, star_points, text)

B = "graphics/GameScreen/Bonuses/"
GOLD = "#ffc830"


def coin_frame(doc, i, n=20):
    """Frame i of a full turn of the coin about its upright axis."""
    a = 2 * math.pi * i / n
    sx = math.cos(a)
    w = max(0.08, abs(sx))
    g = ['<g transform="translate(24 24)">']
    edge = 3.0 * math.sqrt(max(0.0, 1 - w * w)) + 0.6
    # the rim seen edge-on, offset to the side that turns away
    side = 1 if math.sin(a) >= 0 else -1
    g.append('<ellipse cx="%s" cy="0" rx="%s" ry="19" fill="%s" stroke="%s" stroke-width="1.6"/>' % (
        fmt(side * edge), fmt(19 * w), darken(GOLD, 0.35), OUTLINE))
    face = lighten(GOLD, 0.1) if sx >= 0 else darken(GOLD, 0.08)
    g.append('<ellipse cx="0" cy="0" rx="%s" ry="19" fill="%s" stroke="%s" stroke-width="1.8"/>' % (
        fmt(19 * w), doc.radial([(0, lighten(face, 0.6)), (0.5, face), (1, darken(face, 0.35))], 0.35, 0.3, 0.8),
        OUTLINE))
    g.append('<ellipse cx="0" cy="0" rx="%s" ry="14.5" fill="none" stroke="%s" stroke-width="1.4" opacity="0.8"/>'
             % (fmt(14.5 * w), darken(GOLD, 0.4)))
    if w > 0.3:
        # the embossed cross on the face, squeezed with the turn
        g.append('<g transform="scale(%s 1)">' % fmt(w * (1 if sx >= 0 else -1)))
        g.append('<path d="M-3.5 -10 h7 v6.5 h6.5 v7 h-6.5 v6.5 h-7 v-6.5 h-6.5 v-7 h6.5 Z" fill="%s" '
                 'stroke="%s" stroke-width="1.2"/>' % (lighten(GOLD, 0.45), darken(GOLD, 0.5)))
        g.append("</g>")
    g.append('<ellipse cx="%s" cy="-9" rx="%s" ry="4" fill="#fff" opacity="0.55"/>' % (
        fmt(-6 * w), fmt(5 * w)))
    g.append("</g>")
    return "".join(g)


def coin():
    doc = Doc(48 * 20, 48)
    for i in range(20):
        doc.add('<g transform="translate(%d 0)">%s</g>' % (48 * i, coin_frame(doc, i)))
    return doc.svg()


def bomb_body(doc, colour="#3a3f58"):
    g = []
    g.append(shiny(doc, circle_path(23, 27, 15), colour, hl=(17, 20, 8, 6), width=2.0, strength=0.7))
    g.append('<path d="M30 10 h7 v6 h-7 Z" fill="%s" stroke="%s" stroke-width="1.5" transform="rotate(40 33 13)"/>'
             % ("#9aa0b8", OUTLINE))
    g.append('<path d="M36 9 Q40 3 44 6" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
             % OUTLINE)
    g.append('<path d="M36 9 Q40 3 44 6" fill="none" stroke="#d8b070" stroke-width="1.5" stroke-linecap="round"/>')
    g.append('<path d="%s" fill="#ffe040" stroke="#ff7a20" stroke-width="1.2"/>' % rounded_poly(
        star_points(44.5, 5, 4.5, 2, 5), 0.5))
    return "".join(g)


def arrow_mark(x1, y1, x2, y2, colour="#ffe14a"):
    """A double-headed arrow painted on a bomb: which way the blast goes."""
    ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
    L = math.hypot(x2 - x1, y2 - y1)
    cx, cy = (x1 + x2) / 2, (y1 + y2) / 2
    d = "M%s 0 L%s -4.5 L%s -1.8 L%s -1.8 L%s -4.5 L%s 0 L%s 4.5 L%s 1.8 L%s 1.8 L%s 4.5 Z" % (
        fmt(-L / 2), fmt(-L / 2 + 5), fmt(-L / 2 + 5), fmt(L / 2 - 5), fmt(L / 2 - 5), fmt(L / 2), fmt(L / 2 - 5),
        fmt(L / 2 - 5), fmt(-L / 2 + 5), fmt(-L / 2 + 5))
    return '<path d="%s" transform="translate(%s %s) rotate(%s)" fill="%s" stroke="%s" stroke-width="1.3" ' \
           'stroke-linejoin="round"/>' % (d, fmt(cx), fmt(cy), fmt(ang), colour, OUTLINE)


def bomb(kind):
    doc = Doc(48, 48)
    col = {"square": "#404868", "horiz": "#b0303a", "vert": "#2f58b8", "cross": "#7a3ab0", "diag": "#2a8a50"}[kind]
    doc.add(bomb_body(doc, col))
    cx, cy = 23, 27
    if kind == "square":
        doc.add('<rect x="%d" y="%d" width="14" height="14" rx="2" fill="none" stroke="%s" stroke-width="4"/>' % (
            cx - 7, cy - 7, OUTLINE))
        doc.add('<rect x="%d" y="%d" width="14" height="14" rx="2" fill="none" stroke="#ffe14a" stroke-width="2.2"/>'
                % (cx - 7, cy - 7))
    if kind in ("horiz", "cross"):
        doc.add(arrow_mark(cx - 12, cy, cx + 12, cy))
    if kind in ("vert", "cross"):
        doc.add(arrow_mark(cx, cy - 12, cx, cy + 12))
    if kind == "diag":
        doc.add(arrow_mark(cx - 9, cy - 9, cx + 9, cy + 9))
        doc.add(arrow_mark(cx - 9, cy + 9, cx + 9, cy - 9))
    return doc.svg()


def fresh_start():
    """Two circling arrows around a sparkle: shuffle the board."""
    doc = Doc(48, 48)
    doc.add(shiny(doc, circle_path(24, 24, 20), "#39b8e8", hl=(18, 15, 10, 6), width=2.0))
    for rot in (0, 180):
        d = "M12 22 A12 12 0 0 1 33 15"
        doc.add('<g transform="rotate(%d 24 24)"><path d="%s" fill="none" stroke="%s" stroke-width="6" '
                'stroke-linecap="round"/><path d="%s" fill="none" stroke="#fff" stroke-width="3.2" '
                'stroke-linecap="round"/><path d="M29 9 L38 13 L31 20 Z" fill="#fff" stroke="%s" '
                'stroke-width="1.4" stroke-linejoin="round"/></g>' % (rot, d, OUTLINE, d, OUTLINE))
    doc.add('<path d="%s" fill="#fff8a0" stroke="%s" stroke-width="1.2"/>' % (
        rounded_poly(star_points(24, 24, 6, 2.5, 4), 0.6), OUTLINE))
    return doc.svg()


def candy_bag():
    doc = Doc(48, 48)
    bag = "M12 18 Q10 42 14 44 H34 Q38 42 36 18 Z"
    doc.add(shiny(doc, bag, "#f07ab8", hl=(19, 27, 7, 9), width=2.0))
    doc.add('<path d="M12 18 Q16 12 24 15 Q32 12 36 18" fill="%s" stroke="%s" stroke-width="2"/>' % (
        "#ffd0e8", OUTLINE))
    doc.add('<path d="M17 16 Q24 21 31 16" fill="none" stroke="#ffe14a" stroke-width="2.5"/>')
    for cx, cy, c in [(18, 9, "#ff5050"), (25, 7, "#50c8ff"), (31, 10, "#90e040")]:
        doc.add(shiny(doc, circle_path(cx, cy, 4), c, width=1.4))
    # a rainbow star on the bag: it is full of wildcards
    doc.add('<path d="%s" fill="#fff6a8" stroke="%s" stroke-width="1.4"/>' % (
        rounded_poly(star_points(24, 32, 7, 3.2, 5), 0.8), OUTLINE))
    return doc.svg()


def mega_pill():
    doc = Doc(48, 48)
    p = "M8 24 a10 10 0 0 1 10 -10 h12 a10 10 0 0 1 0 20 h-12 a10 10 0 0 1 -10 -10 Z"
    g = ['<g transform="rotate(-30 24 24)">']
    g.append(shiny(doc, p, "#ffd23f", width=2.0))
    cp = doc.clip('<path d="%s"/>' % p)
    g.append('<rect x="24" y="0" width="30" height="48" fill="#9257d9" clip-path="%s"/>' % cp)
    g.append('<path d="M24 14 V34" stroke="%s" stroke-width="1.6"/>' % OUTLINE)
    g.append('<path d="%s" fill="none" stroke="%s" stroke-width="2.2"/>' % (p, OUTLINE))
    g.append('<ellipse cx="17" cy="18.5" rx="6" ry="2.2" fill="#fff" opacity="0.75"/>')
    g.append('<ellipse cx="32" cy="18.5" rx="5" ry="2" fill="#fff" opacity="0.45"/>')
    g.append("</g>")
    doc.add("".join(g))
    doc.add(text(24, 29, "M", 11, "#fff", stroke=OUTLINE, sw=2.2, family="League Spartan", weight="900"))
    return doc.svg()


def medical_grant():
    """A rolled certificate with a red seal and coins: money for the practice."""
    doc = Doc(48, 48)
    doc.add(shiny(doc, rect_path(9, 9, 30, 30, 3), "#fff3d6", hl=(18, 16, 10, 6), width=2.0, strength=0.5))
    for y in (16, 21, 26):
        doc.add('<line x1="14" y1="%d" x2="34" y2="%d" stroke="#b09a70" stroke-width="1.4"/>' % (y, y))
    doc.add(shiny(doc, circle_path(31, 33, 7), "#e8383d", width=1.6))
    doc.add('<path d="M28 38 l-3 8 l4 -2 l2 3 l1 -7" fill="#e8383d" stroke="%s" stroke-width="1.2"/>' % OUTLINE)
    doc.add(text(31, 36.5, "$", 10, "#ffe14a", family="DejaVu Sans"))
    doc.add('<ellipse cx="13" cy="37" rx="7" ry="6" fill="%s" stroke="%s" stroke-width="1.6"/>' % (GOLD, OUTLINE))
    doc.add('<ellipse cx="13" cy="37" rx="4" ry="3.2" fill="none" stroke="%s" stroke-width="1"/>' % darken(GOLD, 0.4))
    return doc.svg()


def pictures():
    return [(B + "coin.png", coin), (B + "bomb_square.png", lambda: bomb("square")),
            (B + "bomb_horiz.png", lambda: bomb("horiz")), (B + "bomb_vert.png", lambda: bomb("vert")),
            (B + "bomb_cross.png", lambda: bomb("cross")), (B + "bomb_DiagonalCross.png", lambda: bomb("diag")),
            (B + "Fresh_Start.png", fresh_start), (B + "Bag_o_candy.png", candy_bag),
            (B + "Mega_Pill.png", mega_pill), (B + "Medical_grant.png", medical_grant)]
