"""The salesman's shop: the open briefcase on the counter (the screen's background), the
eight packages of the power-ups in it (each with a brighter picture for the pointer and a
small one for the speech bubble), the cash box, the salesman, his speech bubble, the price
tag and the sold-out label.

The game places the packages at fixed points of the case (their top left corners), so
each package's picture has the size given in PACKAGES and the case's foam bed lies under
all of them. The right-hand column (from x 621) belongs to the cash box, the bubble and
the salesman."""
import math
import random

from board import POWERUP_COLOURS, powerup_glyph
from svgkit import (OUTLINE, PAL, Doc, circle_path, darken, ellipse_path, fmt, lighten, mix, rect_path, rounded_poly,
                    shiny, text)

G = "graphics/briefcase/"

# By power-up: the top left corner the game puts the package at, its picture's size, and
# the box's kind (how it is drawn).
ITEM_X = [-11, 362, 238, 310, 422, 186, 230, 23]
ITEM_Y = [144, 225, 339, 123, 99, 222, 4, 290]
PACKAGES = [
    (192, 118, "long"),   # the syringe: a long case
    (128, 146, "bottle"),  # the oil dropper: a tall carton
    (168, 150, "crate"),   # slide mode: a crate of ice
    (118, 108, "jar"),     # the leeches: a jar
    (150, 158, "carton"),  # the bug zapper
    (158, 118, "tin"),     # the adsec: a tin of capsules
    (198, 110, "long"),    # the hammer: a tool box
    (170, 178, "carton"),  # the torch
]
MARGIN = 7  # room for the glow of the picture under the pointer

SALESMAN_DROP = 12
SKIN = "#ffcfa8"
SUIT = "#5d7fc2"
WOOD = "#c98a4e"


# ---- the background ---------------------------------------------------------------------

def briefcase():
    """The counter with the open case: brown leather round a bed of blue foam that holds
    the packages; a sign board at the top right carries the cash box, and the right-hand
    column behind the salesman shows a striped shop wall."""
    r = random.Random(125)
    doc = Doc(800, 600)
    # the wall behind the salesman
    doc.add('<rect width="800" height="600" fill="%s"/>' % doc.linear([(0, "#fff1cf"), (1, "#f5d9a3")]))
    for x in range(600, 800, 28):
        doc.add('<rect x="%d" y="0" width="14" height="600" fill="#f2c98a" opacity="0.55"/>' % x)
    # the counter
    doc.add('<rect x="0" y="430" width="800" height="170" fill="%s"/>' % doc.linear(
        [(0, lighten(WOOD, 0.15)), (1, darken(WOOD, 0.3))]))
    for _ in range(26):
        y = r.uniform(440, 596)
        doc.add('<path d="M0 %s q200 %s 400 0 t400 0" fill="none" stroke="%s" stroke-width="1.4" opacity="0.35"/>' % (
            fmt(y), fmt(r.uniform(-6, 6)), darken(WOOD, 0.45)))
    doc.add('<rect x="0" y="428" width="800" height="6" fill="%s"/>' % darken(WOOD, 0.5))
    # the case: leather, its rim, the foam bed
    leather = rect_path(-30, -40, 650, 590, 34)
    doc.add('<path d="%s" fill="%s" opacity="0.35" transform="translate(8 10)"/>' % (leather, OUTLINE))
    doc.add(shiny(doc, leather, "#8a4f2a", width=3, hl=(160, 40, 260, 80), strength=0.35))
    rim = rect_path(-6, -14, 606, 540, 22)
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2.5"/>' % (rim, darken("#8a4f2a", 0.35), OUTLINE))
    foam = rect_path(4, -4, 586, 520, 16)
    doc.add('<path d="%s" fill="%s"/>' % (foam, doc.linear([(0, "#4a5f9a"), (1, "#33457a")])))
    cp = doc.clip('<path d="%s"/>' % foam)
    bumps = []
    for y in range(6, 520, 22):
        for x in range(10 + (y // 22 % 2) * 11, 590, 22):
            bumps.append('<circle cx="%d" cy="%d" r="8" fill="%s"/>' % (x, y, "#5a70ad"))
            bumps.append('<circle cx="%d" cy="%d" r="4" fill="#7a8fcc" opacity="0.6"/>' % (x - 2, y - 3))
    doc.add('<g clip-path="%s" opacity="0.55">%s</g>' % (cp, "".join(bumps)))
    # (no hollows for the packages: on most visits only a few of them are in the case, and
    # empty hollows looked like pictures gone missing)
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="3"/>' % (foam, OUTLINE))
    # brass clasps on the case's front edge
    for cx in (150, 450):
        doc.add(shiny(doc, rect_path(cx - 26, 512, 52, 26, 6), PAL["gold"], width=2, hl=(cx - 8, 518, 14, 5)))
        doc.add('<rect x="%d" y="520" width="12" height="10" rx="2" fill="%s"/>' % (cx - 6, darken(PAL["gold"], 0.5)))
    # the sign board at the top right, under the cash box and its caption
    board = rect_path(470, -10, 340, 60, 10)
    doc.add('<path d="%s" fill="%s" opacity="0.35" transform="translate(3 4)"/>' % (board, OUTLINE))
    doc.add(shiny(doc, board, "#f6e3b8", width=2.5, hl=(560, 10, 90, 12), strength=0.5))
    for x in (484, 796):
        doc.add('<circle cx="%d" cy="36" r="3" fill="%s"/>' % (x - 4, darken(WOOD, 0.4)))
    return doc.svg()


# ---- the packages -----------------------------------------------------------------------

# The case's foam begins at x 4: a package the game puts further left than that keeps its
# box this far inside the case, its picture's left part left empty.
FOAM_INSET = 14


def _box(doc, p, w, h, kind, glow, left=MARGIN):
    """One package in its picture of w by h: the box of its kind in the power-up's colour,
    the tool's sign on a white label, and a ribbon; the box begins `left` pixels in."""
    col = POWERUP_COLOURS[p]
    if glow:
        col = lighten(col, 0.25)
    g = []
    x0, y0, bw, bh = left, MARGIN, w - left - MARGIN, h - 2 * MARGIN
    if glow:
        g.append('<path d="%s" fill="none" stroke="#fff6a0" stroke-width="%d" stroke-linejoin="round" '
                 'opacity="0.9"/>' % (rect_path(x0, y0, bw, bh, 14), 2 * MARGIN - 2))
    if kind == "jar":
        body = rounded_poly([(x0 + 8, y0 + 18), (x0 + bw - 8, y0 + 18), (x0 + bw, y0 + bh), (x0, y0 + bh)], 16)
        g.append(shiny(doc, body, mix(col, "#ffffff", 0.45), width=2.5, hl=(x0 + bw * 0.3, y0 + bh * 0.4, 14, 24)))
        g.append(shiny(doc, rect_path(x0 + 4, y0, bw - 8, 22, 6), "#c0c8d8", width=2.5, hl=(x0 + 30, y0 + 6, 20, 4)))
        lx, ly, lw, lh = x0 + 16, y0 + 34, bw - 32, bh - 46
    elif kind == "tin":
        body = rect_path(x0, y0 + 8, bw, bh - 8, bh * 0.3)
        g.append(shiny(doc, body, col, width=2.5, hl=(x0 + bw * 0.3, y0 + 24, bw * 0.3, 10)))
        g.append('<path d="%s" fill="none" stroke="%s" stroke-width="2"/>' % (
            rect_path(x0 + 6, y0 + 14, bw - 12, bh - 20, bh * 0.25), lighten(col, 0.5)))
        lx, ly, lw, lh = x0 + 30, y0 + 24, bw - 60, bh - 40
    elif kind == "crate":
        body = rect_path(x0, y0, bw, bh, 8)
        g.append(shiny(doc, body, "#d9a867", width=2.5, hl=(x0 + 40, y0 + 20, 40, 10), strength=0.5))
        for k in range(1, 4):
            y = y0 + bh * k / 4
            g.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="2"/>' % (
                fmt(x0 + 3), fmt(y), fmt(x0 + bw - 3), fmt(y), darken("#d9a867", 0.35)))
        # ice cubes peeping out of the top
        for k, cx in enumerate((x0 + 30, x0 + 70, x0 + 112)):
            g.append(shiny(doc, rect_path(cx - 16, y0 - 4 + 5 * (k % 2), 32, 24, 6), "#c8f0ff", width=2,
                           hl=(cx - 5, y0 + 2, 8, 4)))
        lx, ly, lw, lh = x0 + 24, y0 + 30, bw - 48, bh - 46
    else:
        body = rect_path(x0, y0, bw, bh, 10)
        g.append(shiny(doc, body, col, width=2.5, hl=(x0 + bw * 0.3, y0 + 16, bw * 0.3, 10)))
        if kind == "bottle":
            # a carton with a folded top
            g.append('<path d="M%s %s l%s -10 l%s 10" fill="%s" stroke="%s" stroke-width="2"/>' % (
                fmt(x0 + 8), fmt(y0 + 12), fmt(bw / 2 - 8), fmt(bw / 2 - 8), darken(col, 0.15), OUTLINE))
        lx, ly, lw, lh = x0 + 16, y0 + 20, bw - 32, bh - 40
        if kind == "long":
            lx, lw = x0 + bw * 0.3, bw * 0.4
    # the ribbon round the box, its knot on the front near the foot: the box's top edge
    # stays clear for the note the shop writes over a new package
    if kind in ("long", "carton", "bottle", "tin"):
        rc = PAL["gold"] if p % 2 == 0 else PAL["red"]
        g.append('<rect x="%s" y="%s" width="10" height="%s" fill="%s" stroke="%s" stroke-width="1.2"/>' % (
            fmt(x0 + bw * 0.16), fmt(y0 + 2), fmt(bh - 4), rc, OUTLINE))
        bx, by = x0 + bw * 0.16 + 5, y0 + bh - 16
        g.append('<path d="M%s %s q-12 -9 -13 0 q1 8 13 0 Z M%s %s q12 -9 13 0 q-1 8 -13 0 Z" fill="%s" '
                 'stroke="%s" stroke-width="1.5"/>' % (fmt(bx), fmt(by), fmt(bx), fmt(by), rc, OUTLINE))
        g.append('<circle cx="%s" cy="%s" r="3.5" fill="%s" stroke="%s" stroke-width="1.2"/>' % (
            fmt(bx), fmt(by), darken(rc, 0.15), OUTLINE))
    # the white label with the tool's sign
    g.append('<path d="%s" fill="#fdfdff" stroke="%s" stroke-width="2"/>' % (rect_path(lx, ly, lw, lh, 8), OUTLINE))
    s = min(lw, lh) / 40.0 * 0.85
    cx, cy = lx + lw / 2, ly + lh / 2
    thick = powerup_glyph(p, cx, cy, s, OUTLINE).replace('stroke-width="4"', 'stroke-width="7"')
    g.append(thick)
    g.append(powerup_glyph(p, cx, cy, s, darken(POWERUP_COLOURS[p], 0.3 if p == 4 else 0.08)))
    return "".join(g)


def package(p, glow=False):
    w, h, kind = PACKAGES[p]

    def make():
        doc = Doc(w, h)
        doc.add(_box(doc, p, w, h, kind, glow, max(MARGIN, FOAM_INSET - ITEM_X[p])))
        return doc.svg()
    return make


def package_small(p):
    """The package over the speech bubble: the same box, no wider than 110 pixels."""
    w, h, kind = PACKAGES[p]
    s = min(110.0 / w, 90.0 / h)
    sw, sh = int(round(w * s)), int(round(h * s))

    def make():
        doc = Doc(sw, sh)
        doc.add('<g transform="scale(%s)">%s</g>' % (fmt(s), _box(doc, p, w, h, kind, False)))
        return doc.svg()
    return make


# ---- the right-hand column ----------------------------------------------------------------

def cash_box():
    """The cash on a green display, framed in brass; the game writes the amount in black
    across its middle, so the display is a light lime."""
    w, h = 172, 40
    doc = Doc(w, h)
    doc.add(shiny(doc, rect_path(2, 2, w - 6, h - 6, 9), "#c9a24a", width=2, hl=(40, 8, 40, 4), strength=0.5))
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (
        rect_path(8, 6, w - 18, h - 14, 6), doc.linear([(0, "#f2ffd8"), (1, "#cfeea0")]), darken("#c9a24a", 0.4)))
    return doc.svg()


def salesman():
    """The salesman from the chest up, 166 by 185: a bowler hat, a curled moustache, a
    checked suit with a bow tie, and a cheerful wink. He stands 12 pixels down in his
    picture, the suit running out at its foot (the screen's bottom): the game puts the
    "Buy" button just above his picture, and his hat stays clear of it."""
    w, h = 166, 185
    doc = Doc(w, h)
    doc.add('<g transform="translate(0 %d)">' % SALESMAN_DROP)
    cx = 86
    # the suit, with a check pattern clipped to it
    suit = "M8 %d C10 128 40 112 %d 110 C132 112 158 128 160 %d Z" % (h, cx, h)
    doc.add(shiny(doc, suit, SUIT, width=2.5, hl=(50, 140, 30, 14), strength=0.5))
    cp = doc.clip('<path d="%s"/>' % suit)
    checks = []
    for x in range(0, w, 16):
        checks.append('<rect x="%d" y="100" width="4" height="90" fill="%s" opacity="0.45"/>' % (x, lighten(SUIT, 0.4)))
    for y in range(112, h, 16):
        checks.append('<rect x="0" y="%d" width="%d" height="4" fill="%s" opacity="0.35"/>' % (y, w, darken(SUIT, 0.3)))
    doc.add('<g clip-path="%s">%s</g>' % (cp, "".join(checks)))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="2.5"/>' % (suit, OUTLINE))
    # shirt front, lapels and the bow tie
    doc.add('<path d="M%d 114 L%d 185 L%d 114 Z" fill="#fdfdff" stroke="%s" stroke-width="2"/>' % (
        cx - 18, cx, cx + 18, OUTLINE))
    doc.add('<path d="M%d 112 L%d 160 L%d 185 M%d 112 L%d 160 L%d 185" fill="none" stroke="%s" stroke-width="2"/>' % (
        cx - 20, cx - 8, cx - 4, cx + 20, cx + 8, cx + 4, OUTLINE))
    bow = "M%d 122 l-18 -10 v20 Z M%d 122 l18 -10 v20 Z" % (cx, cx)
    doc.add(shiny(doc, bow, PAL["red"], width=2))
    doc.add(shiny(doc, circle_path(cx, 122, 5), darken(PAL["red"], 0.2), width=1.5))
    # a carnation in the buttonhole
    for k in range(6):
        a = math.radians(k * 60)
        doc.add('<circle cx="%s" cy="%s" r="4" fill="%s" stroke="%s" stroke-width="1"/>' % (
            fmt(cx + 44 + 5 * math.cos(a)), fmt(140 + 5 * math.sin(a)), PAL["pink"], OUTLINE))
    doc.add('<circle cx="%d" cy="140" r="3" fill="%s"/>' % (cx + 44, PAL["yellow"]))
    # neck and head
    doc.add(shiny(doc, rect_path(cx - 13, 92, 26, 22, 6), SKIN, width=2))
    head = ellipse_path(cx, 68, 38, 40)
    doc.add(shiny(doc, head, SKIN, width=2.5, hl=(cx - 14, 52, 14, 10)))
    for side in (-1, 1):
        doc.add(shiny(doc, ellipse_path(cx + side * 38, 72, 7, 10), SKIN, width=2))
    # a wink and a smile, rosy cheeks, a round nose
    doc.add('<ellipse cx="%d" cy="62" rx="5" ry="6.5" fill="%s"/>' % (cx - 14, OUTLINE))
    doc.add('<circle cx="%d" cy="60" r="2" fill="#ffffff"/>' % (cx - 15))
    doc.add('<path d="M%d 63 q7 -6 14 0" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (
        cx + 7, OUTLINE))
    for side in (-1, 1):
        doc.add('<ellipse cx="%d" cy="80" rx="9" ry="5" fill="#ff8a8a" opacity="0.5"/>' % (cx + side * 22))
    doc.add('<path d="M%d 90 q14 12 28 0" fill="#a8323a" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % (
        cx - 14, OUTLINE))
    # the curled moustache
    tash = ("M%d 84 c-8 -8 -22 -6 -26 2 c-2 5 2 8 5 6 c-2 -4 4 -6 8 -3 c4 2 9 2 13 -5 Z "
            "M%d 84 c8 -8 22 -6 26 2 c2 5 -2 8 -5 6 c2 -4 -4 -6 -8 -3 c-4 2 -9 2 -13 -5 Z") % (cx, cx)
    doc.add(shiny(doc, tash, "#6a3a1c", width=2))
    doc.add(shiny(doc, circle_path(cx, 76, 8), lighten(SKIN, 0.05), width=2, hl=(cx - 3, 73, 3, 2)))
    # the bowler hat
    doc.add(shiny(doc, ellipse_path(cx, 38, 52, 10), "#3a3a48", width=2.5))
    crown = "M%d 38 C%d 4 %d -2 %d -2 C%d -2 %d 4 %d 38 Z" % (cx - 34, cx - 32, cx - 16, cx, cx + 16, cx + 32, cx + 34)
    doc.add(shiny(doc, crown, "#3a3a48", width=2.5, hl=(cx - 12, 12, 12, 8), strength=0.5))
    doc.add('<path d="M%d 30 C%d 36 %d 36 %d 30" fill="none" stroke="%s" stroke-width="6"/>' % (
        cx - 33, cx - 10, cx + 10, cx + 33, PAL["red"]))
    doc.add('</g>')
    return doc.svg()


def speech_bubble():
    """The bubble over the salesman's head, 168 by 290, its tail pointing down to him;
    the game writes black text across it from about 30 pixels down."""
    w, h = 168, 300
    doc = Doc(w, h)
    body = rect_path(4, 4, w - 10, 276, 26)
    tail = "M%d 270 L%d %d L%d 270 Z" % (96, 112, h - 2, 128)
    doc.add('<g opacity="0.3" transform="translate(3 4)"><path d="%s" fill="%s"/><path d="%s" fill="%s"/></g>' % (
        body, OUTLINE, tail, OUTLINE))
    fill = doc.linear([(0, "#ffffff"), (1, "#f1f5ff")])
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (tail, fill, OUTLINE))
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (body, fill, OUTLINE))
    # the bubble's inside joins the tail without a seam
    doc.add('<rect x="99" y="266" width="26" height="10" fill="#f1f5ff"/>')
    doc.add('<path d="M20 16 q40 -10 90 -4" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" '
            'opacity="0.9"/>')
    return doc.svg()


def price_box():
    """A price tag on a string, 118 by 34; the game writes the price in black across it."""
    w, h = 118, 34
    doc = Doc(w, h)
    tag = rounded_poly([(18, 2), (w - 3, 2), (w - 3, h - 4), (18, h - 4), (3, (h - 2) / 2)], 5)
    doc.add('<path d="%s" fill="%s" opacity="0.3" transform="translate(2 2)"/>' % (tag, OUTLINE))
    doc.add(shiny(doc, tag, "#fff3c2", width=2, hl=(60, 8, 40, 4), strength=0.6))
    doc.add('<circle cx="16" cy="%s" r="3.5" fill="#fdfdff" stroke="%s" stroke-width="1.5"/>' % (fmt((h - 2) / 2),
                                                                                                    OUTLINE))
    return doc.svg()


def sold_out_label():
    """The ribbon across a sold-out package, 132 by 40: red edges round a cream band that
    the game writes "Sold Out" on in black."""
    w, h = 132, 40
    doc = Doc(w, h)
    band = "M2 6 L%d 2 L%d %d L4 %d L12 %d Z" % (w - 2, w - 8, h - 4, h - 2, h / 2)
    doc.add('<path d="%s" fill="%s" opacity="0.35" transform="translate(2 3)"/>' % (band, OUTLINE))
    doc.add(shiny(doc, band, PAL["red"], width=2))
    doc.add('<path d="M14 9 L%d 6 L%d %d L14 %d Z" fill="#fff6e0"/>' % (w - 12, w - 14, h - 8, h - 8))
    return doc.svg()


def pictures():
    out = [(G + "briefcase.png", briefcase)]
    for p in range(8):
        out += [(G + "package%d.png" % p, package(p)), (G + "package%d_MO.png" % p, package(p, glow=True)),
                (G + "package%d_SM.png" % p, package_small(p))]
    out += [(G + "cash_box.png", cash_box), (G + "salesman.png", salesman), (G + "Speech_Bubble.png", speech_bubble),
            (G + "pricebox.png", price_box), (G + "SoldOutlabel.png", sold_out_label)]
    return out
