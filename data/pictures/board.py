"""Board pictures: the gem strip, cell tiles, gunk, locks, cursor, lights, hint
arrow, the border pieces and the mouse pointer."""
import math

from svgkit import (OUTLINE, PAL, Doc, circle_path, darken, ellipse_path, fmt, hsv, lighten, mix,
                    poly_path, rect_path, regular_points, rounded_poly, shiny, star_points, text)
import bugs

G = "graphics/"
GS = G + "GameScreen/"

# Colour and shape of the twelve ordinary gems: no two share either.
GEMS = [
    ("red", "circle"), ("orange", "square"), ("yellow", "star"), ("green", "triangle"),
    ("blue", "diamond"), ("purple", "hexagon"), ("pink", "heart"), ("white", "cross"),
    ("cyan", "drop"), ("brown", "moon"), ("lime", "capsule"), ("grey", "ring"),
]

# Colours of the eight power-ups (slot icons, medical items, charge particles).
POWERUP_COLOURS = ["#3fb6ff", "#ffb020", "#7ad04a", "#e0506a", "#ffe640", "#b070ff", "#ff7a30", "#ff4030"]


def gem_shape(kind, cx=24.0, cy=24.0, s=1.0):
    """Path of a gem shape about 40 px across, and its highlight ellipse."""
    R = 19.0 * s
    if kind == "circle":
        return circle_path(cx, cy, R), (cx - 7 * s, cy - 8 * s, 9 * s, 6 * s)
    if kind == "square":
        return rect_path(cx - 17 * s, cy - 17 * s, 34 * s, 34 * s, 6 * s), (cx - 7 * s, cy - 9 * s, 10 * s, 6 * s)
    if kind == "star":
        return rounded_poly(star_points(cx, cy + 1 * s, 21 * s, 9.5 * s, 5), 2.2 * s), (cx - 3 * s, cy - 6 * s, 7 * s, 5 * s)
    if kind == "triangle":
        p = [(cx, cy - 19 * s), (cx + 20 * s, cy + 16 * s), (cx - 20 * s, cy + 16 * s)]
        return rounded_poly(p, 5 * s), (cx - 4 * s, cy - 2 * s, 7 * s, 6 * s)
    if kind == "diamond":
        p = [(cx, cy - 21 * s), (cx + 16 * s, cy), (cx, cy + 21 * s), (cx - 16 * s, cy)]
        return rounded_poly(p, 3 * s), (cx - 5 * s, cy - 7 * s, 6 * s, 6 * s)
    if kind == "hexagon":
        return rounded_poly(regular_points(cx, cy, 20 * s, 6, -90), 3.5 * s), (cx - 6 * s, cy - 8 * s, 9 * s, 6 * s)
    if kind == "heart":
        d = ("M{0} {1} C{2} {3} {4} {5} {6} {7} C{8} {9} {10} {11} {0} {12} "
             "C{13} {11} {14} {9} {15} {7} C{16} {5} {17} {3} {0} {1} Z").format(
            fmt(cx), fmt(cy + 19 * s), fmt(cx - 6 * s), fmt(cy + 12 * s), fmt(cx - 20 * s), fmt(cy + 5 * s),
            fmt(cx - 20 * s), fmt(cy - 5 * s), fmt(cx - 20 * s), fmt(cy - 16 * s), fmt(cx - 6 * s),
            fmt(cy - 19 * s), fmt(cy - 9 * s), fmt(cx + 6 * s), fmt(cx + 20 * s), fmt(cx + 20 * s),
            fmt(cx + 20 * s), fmt(cx + 6 * s))
        return d, (cx - 10 * s, cy - 9 * s, 6 * s, 5 * s)
    if kind == "cross":
        a, b = 7.5 * s, 19 * s
        p = [(cx - a, cy - b), (cx + a, cy - b), (cx + a, cy - a), (cx + b, cy - a), (cx + b, cy + a),
             (cx + a, cy + a), (cx + a, cy + b), (cx - a, cy + b), (cx - a, cy + a), (cx - b, cy + a),
             (cx - b, cy - a), (cx - a, cy - a)]
        return rounded_poly(p, 3 * s), (cx - 3 * s, cy - 11 * s, 4 * s, 6 * s)
    if kind == "drop":
        d = "M{0} {1} C{2} {3} {4} {5} {4} {6} A{7} {7} 0 0 1 {8} {6} C{8} {5} {9} {3} {0} {1} Z".format(
            fmt(cx), fmt(cy - 21 * s), fmt(cx + 6 * s), fmt(cy - 10 * s), fmt(cx + 15 * s), fmt(cy - 2 * s),
            fmt(cy + 6 * s), fmt(15 * s), fmt(cx - 15 * s), fmt(cx - 6 * s))
        return d, (cx - 5 * s, cy + 1 * s, 5 * s, 6 * s)
    if kind == "moon":
        d = "M{0} {1} A{2} {2} 0 1 0 {3} {4} A{5} {5} 0 1 1 {0} {1} Z".format(
            fmt(cx + 4 * s), fmt(cy - 19 * s), fmt(19.5 * s), fmt(cx + 18 * s), fmt(cy + 9 * s), fmt(15 * s))
        return d, (cx - 9 * s, cy - 5 * s, 5 * s, 8 * s)
    if kind == "capsule":
        # A pill lying on the diagonal.
        h = 11 * s
        L = 15 * s
        ang = -45
        p = "M{a} {b} h{c} a{h} {h} 0 0 1 0 {d} h{e} a{h} {h} 0 0 1 0 {f} Z".format(
            a=fmt(cx - L), b=fmt(cy - h), c=fmt(2 * L), h=fmt(h), d=fmt(2 * h), e=fmt(-2 * L), f=fmt(-2 * h))
        return ("ROT", ang, p), (cx - 6 * s, cy - 5 * s, 11 * s, 4 * s)
    if kind == "ring":
        d = circle_path(cx, cy, R) + " " + circle_path(cx, cy, 8 * s)
        return d, (cx - 8 * s, cy - 9 * s, 8 * s, 5 * s)
    raise ValueError(kind)


def draw_gem(doc, kind, colour, ox=0, oy=0, s=1.0):
    d, hl = gem_shape(kind, 24 * s, 24 * s, s)
    out = []
    if isinstance(d, tuple):  # rotated shape
        _, ang, p = d
        inner = shiny(doc, p, colour, hl=None, width=2.0)
        # The rotated capsule gets a two-tone body: coloured half and a lighter half.
        cp = doc.clip('<path d="%s"/>' % p)
        half = '<rect x="%s" y="0" width="48" height="48" fill="%s" clip-path="%s" opacity="0.9"/>' % (
            fmt(24 * s), lighten(colour, 0.65), cp)
        hlx = ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#fff" opacity="0.7" filter="%s"/>' % (
            fmt(16 * s), fmt(19.5 * s), fmt(7 * s), fmt(2.5 * s), doc.blur(1.0)))
        seam = '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="1.5"/>' % (
            fmt(24 * s), fmt(13 * s), fmt(24 * s), fmt(35 * s), darken(colour, 0.4))
        outline = '<path d="%s" fill="none" stroke="%s" stroke-width="2"/>' % (p, OUTLINE)
        out.append('<g transform="translate(%s %s) rotate(%s %s %s)">%s%s%s%s%s</g>' % (
            fmt(ox), fmt(oy), ang, fmt(24 * s), fmt(24 * s), inner, half, seam, hlx, outline))
        return "".join(out)
    rule = ' fill-rule="evenodd"' if kind == "ring" else ""
    body = shiny(doc, d, colour, hl=hl, width=2.0, extra=rule)
    # A soft sparkle for a little glint on every gem.
    sx, sy = hl[0] - hl[2] * 0.35, hl[1] - hl[3] * 0.3
    spark = '<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.95"/>' % (fmt(sx), fmt(sy), fmt(1.6 * s))
    out.append('<g transform="translate(%s %s)">%s%s</g>' % (fmt(ox), fmt(oy), body, spark))
    return "".join(out)


def medical_item(doc, ox, oy, power=-1):
    """A first-aid kit; one naming a power-up carries that power-up's colour and icon."""
    col = PAL["white"] if power < 0 else POWERUP_COLOURS[power]
    body = rect_path(6, 11, 36, 30, 6)
    g = ['<g transform="translate(%s %s)">' % (fmt(ox), fmt(oy))]
    g.append('<path d="M18 12 v-4 a3 3 0 0 1 3 -3 h6 a3 3 0 0 1 3 3 v4" fill="none" stroke="%s" stroke-width="5"/>'
             % OUTLINE)
    g.append('<path d="M18 12 v-4 a3 3 0 0 1 3 -3 h6 a3 3 0 0 1 3 3 v4" fill="none" stroke="%s" stroke-width="2.5"/>'
             % "#c8ccd8")
    g.append(shiny(doc, body, col, hl=(17, 17, 12, 6), width=2.0))
    cross = rounded_poly([(21, 16), (27, 16), (27, 22), (33, 22), (33, 28), (27, 28), (27, 34), (21, 34),
                          (21, 28), (15, 28), (15, 22), (21, 22)], 1.2)
    cc = "#e8383d" if power < 0 else "#fdfdff"
    g.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (cross, cc, OUTLINE))
    if power >= 0:
        g.append('<circle cx="38" cy="36" r="8" fill="%s" stroke="%s" stroke-width="1.5"/>' % (
            lighten(col, 0.75), OUTLINE))
        g.append(powerup_glyph(power, 38, 36, 0.42))
    g.append("</g>")
    return "".join(g)


def powerup_glyph(p, cx, cy, s, colour=OUTLINE):
    """Tiny line icon of a power-up's tool (syringe, dropper, arrows, leech, bolt,
    capsule, hammer, flame), drawn in a 40-unit box scaled by s."""
    t = 'transform="translate(%s %s) scale(%s) translate(-20 -20)"' % (fmt(cx), fmt(cy), fmt(s))
    st = 'fill="none" stroke="%s" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"' % colour
    fl = 'fill="%s"' % colour
    shapes = {
        0: '<path d="M8 32 L28 12 M22 8 L32 18 M26 10 L32 4 M14 22 l4 4 M18 18 l4 4" %s/>' % st,
        1: '<path d="M20 4 L20 14 M14 14 h12 v8 l-6 8 l-6 -8 Z" %s/><circle cx="20" cy="35" r="3" %s/>' % (st, fl),
        2: '<path d="M6 20 h28 M6 20 l6 -6 M6 20 l6 6 M34 20 l-6 -6 M34 20 l-6 6" %s/>' % st,
        3: '<path d="M8 28 C10 10 30 10 32 20 C33 26 26 30 20 26" %s/><circle cx="31" cy="18" r="3" %s/>' % (st, fl),
        4: '<path d="M24 4 L12 22 H22 L16 36 L30 16 H20 Z" %s stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
           % (fl, colour),
        5: ('<g transform="rotate(-45 20 20)"><rect x="6" y="13" width="28" height="14" rx="7" %s/>'
            '<path d="M20 13 h7 a7 7 0 0 1 0 14 h-7 Z" %s/></g>' % (st, fl)),
        6: ('<g transform="rotate(-35 20 20)"><path d="M8 8 h20 a3 3 0 0 1 3 3 v4 a3 3 0 0 1 -3 3 h-20 Z" %s/>'
            '<path d="M19 18 V37" %s/></g>' % (fl, st)),
        7: '<path d="M20 4 C28 14 32 20 28 28 C26 34 14 34 12 28 C10 22 16 18 18 12 C20 18 24 20 22 26" %s/>' % st,
    }
    return "<g %s>%s</g>" % (t, shapes[p])


def wildcard(doc, ox, oy):
    """A rainbow star: it turns on the board, so it is drawn rotationally even."""
    g = ['<g transform="translate(%s %s)">' % (fmt(ox), fmt(oy))]
    cols = ["#e8383d", "#f7902a", "#ffd23f", "#3fbf4f", "#2fd0e0", "#3a7bd5", "#9257d9", "#f26bb5"]
    for i, c in enumerate(cols):
        a0 = math.radians(i * 45 - 90)
        a1 = math.radians(i * 45 - 45)
        p = [(24, 24), (24 + 21 * math.cos(a0), 24 + 21 * math.sin(a0)),
             (24 + 21 * math.cos(a1), 24 + 21 * math.sin(a1))]
        g.append('<path d="M24 24 L%s %s A21 21 0 0 1 %s %s Z" fill="%s"/>' % (
            fmt(p[1][0]), fmt(p[1][1]), fmt(p[2][0]), fmt(p[2][1]), c))
    g.append('<circle cx="24" cy="24" r="21" fill="%s"/>' % doc.radial(
        [(0, "#ffffff", 0.55), (0.5, "#ffffff", 0.1), (1, "#000000", 0.25)], cx=0.4, cy=0.35, r=0.7))
    g.append('<circle cx="24" cy="24" r="21" fill="none" stroke="%s" stroke-width="2"/>' % OUTLINE)
    star = rounded_poly(star_points(24, 24, 13, 6, 4, -90), 1.5)
    g.append('<path d="%s" fill="#fffbe8" stroke="%s" stroke-width="1.8"/>' % (star, OUTLINE))
    g.append('<circle cx="24" cy="24" r="2.5" fill="#ffd23f"/>')
    g.append("</g>")
    return "".join(g)


def random_piece(doc, ox, oy):
    g = ['<g transform="translate(%s %s)">' % (fmt(ox), fmt(oy))]
    g.append(shiny(doc, rect_path(6, 6, 36, 36, 8), "#c9d2e6", hl=(18, 15, 12, 6), width=2.0))
    g.append(text(24, 36, "?", 30, "#5a4fcf", stroke=OUTLINE, sw=1.5))
    g.append("</g>")
    return "".join(g)


def gem_strip():
    doc = Doc(48 * 27, 48)
    parts = []
    for i, (col, kind) in enumerate(GEMS):
        parts.append(draw_gem(doc, kind, PAL[col], 48 * i, 0))
    for j, species in enumerate(bugs.SPECIES):  # frames 12..15: the calm bugs
        parts.append('<g transform="translate(%d 0)">%s</g>' % (48 * (12 + j), bugs.calm(doc, species)))
    parts.append(wildcard(doc, 48 * 16, 0))
    parts.append(medical_item(doc, 48 * 17, 0))
    for p in range(8):
        parts.append(medical_item(doc, 48 * (18 + p), 0, p))
    parts.append(random_piece(doc, 48 * 26, 0))
    doc.add("".join(parts))
    return doc.svg()


# ---- cells ---------------------------------------------------------------

def tile_colours():
    """31 tile colours: soft, darkish tones so the gems stand out on them."""
    cols = []
    for i in range(24):
        cols.append(hsv(i / 24.0 + 0.58, 0.42, 0.48 if i % 2 == 0 else 0.56))
    cols += ["#4a4e60", "#5c6274", "#6e5a48", "#3e5548", "#56486a", "#60524a", "#3a4a66"]
    return cols


def tile(doc, colour, ox):
    g = ['<g transform="translate(%d 0)">' % ox]
    g.append('<rect x="0" y="0" width="48" height="48" fill="%s"/>' % darken(colour, 0.3))
    g.append('<rect x="1" y="1" width="46" height="46" rx="5" fill="%s"/>' % doc.linear(
        [(0, lighten(colour, 0.18)), (1, darken(colour, 0.12))], 0, 0, 1, 1))
    g.append('<rect x="1.5" y="1.5" width="45" height="45" rx="5" fill="none" stroke="%s" stroke-width="1" '
             'stroke-opacity="0.55"/>' % lighten(colour, 0.45))
    g.append('<rect x="7" y="7" width="34" height="34" rx="9" fill="%s" opacity="0.35"/>' % darken(colour, 0.15))
    g.append("</g>")
    return "".join(g)


def tiles():
    cols = tile_colours()
    doc = Doc(48 * len(cols), 48)
    doc.add("".join(tile(doc, c, 48 * i) for i, c in enumerate(cols)))
    return doc.svg()


def gunk():
    doc = Doc(48, 48)
    base = PAL["slime"]
    doc.add('<rect width="48" height="48" fill="%s"/>' % darken(base, 0.55))
    blob = ("M2 6 C2 2 6 2 10 3 C16 1 22 4 28 2 C34 1 40 3 46 3 C47 10 45 16 46 24 C47 32 45 38 46 45 "
            "C38 47 30 45 22 46 C14 47 8 45 2 46 C1 38 3 30 2 22 C1 16 3 11 2 6 Z")
    doc.add(shiny(doc, blob, base, hl=(15, 12, 13, 7), width=1.6, strength=0.6, outline=darken(base, 0.7)))
    for cx, cy, r in [(34, 14, 4), (14, 33, 3.2), (36, 34, 2.4), (24, 24, 1.8), (9, 20, 1.6)]:
        doc.add('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="1"/>' % (
            cx, cy, r, lighten(base, 0.35), darken(base, 0.5)))
        doc.add('<circle cx="%s" cy="%s" r="%s" fill="#fff" opacity="0.8"/>' % (
            fmt(cx - r * 0.35), fmt(cy - r * 0.35), fmt(r * 0.35)))
    return doc.svg()


def armour():
    """Hard gunk: a dried crust over the slime, with cracks and studs."""
    doc = Doc(48, 48)
    base = "#8a7a4e"
    doc.add('<rect width="48" height="48" fill="%s"/>' % darken(base, 0.6))
    crust = rect_path(1.5, 1.5, 45, 45, 6)
    doc.add(shiny(doc, crust, base, hl=(14, 12, 14, 8), width=1.6, strength=0.45, outline=darken(base, 0.75)))
    doc.add('<path d="M6 20 L14 18 L19 24 L27 21 M19 24 L17 33 L24 40 M27 21 L35 27 L42 25 M35 27 L33 38" '
            'fill="none" stroke="%s" stroke-width="1.6" stroke-linecap="round"/>' % darken(base, 0.7))
    doc.add('<path d="M7 21 L14 19.5 L19.5 25.5" fill="none" stroke="%s" stroke-width="0.8" opacity="0.7"/>'
            % lighten(base, 0.5))
    for cx, cy in [(7, 7), (41, 7), (7, 41), (41, 41)]:
        doc.add('<circle cx="%d" cy="%d" r="2.6" fill="%s" stroke="%s" stroke-width="1"/>' % (
            cx, cy, lighten(base, 0.3), darken(base, 0.7)))
    for cx, cy, r in [(30, 10, 2), (12, 30, 1.6), (38, 17, 1.3)]:
        doc.add('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.8"/>' % (cx, cy, r, PAL["slime"]))
    return doc.svg()


def lock():
    """Crud bands across the cell with a padlock: the piece shows through."""
    doc = Doc(48, 48)
    band = "#9a6a3c"
    for d in ["M0 10 L10 0 L48 38 L38 48 Z", "M38 0 L48 10 L10 48 L0 38 Z"]:
        doc.add('<path d="%s" fill="%s" opacity="0.88" stroke="%s" stroke-width="1.5"/>' % (
            d, band, darken(band, 0.7)))
    doc.add('<path d="M3 10 L10 3 M38 3 L45 10" stroke="%s" stroke-width="1.2" opacity="0.8"/>' % lighten(band, 0.5))
    # padlock
    doc.add('<path d="M17 24 v-5 a7 7 0 0 1 14 0 v5" fill="none" stroke="%s" stroke-width="6"/>' % OUTLINE)
    doc.add('<path d="M17 24 v-5 a7 7 0 0 1 14 0 v5" fill="none" stroke="#c8ced9" stroke-width="3"/>')
    doc.add(shiny(doc, rect_path(13, 23, 22, 17, 3.5), PAL["gold"], hl=(19, 27, 7, 4), width=1.8))
    doc.add('<circle cx="24" cy="30" r="2.4" fill="%s"/><path d="M23 31 h2 l0.6 5 h-3.2 Z" fill="%s"/>' % (
        OUTLINE, OUTLINE))
    return doc.svg()


def cursor():
    """Selection frame, 56 px: four glowing corner brackets around the cell."""
    doc = Doc(56, 56)
    br = []
    for sx, sy in [(1, 1), (-1, 1), (1, -1), (-1, -1)]:
        x0 = 4 if sx > 0 else 52
        y0 = 4 if sy > 0 else 52
        br.append("M%d %d v%d a6 6 0 0 %d %d %d h%d" % (
            x0, y0 + sy * 14, -sy * 8, 1 if sx * sy > 0 else 0, sx * 6, -sy * 6, sx * 8))
    d = " ".join(br)
    doc.add('<rect x="4" y="4" width="48" height="48" rx="7" fill="none" stroke="#fff6c0" stroke-width="2" '
            'opacity="0.75"/>')
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % (d, OUTLINE))
    doc.add('<path d="%s" fill="none" stroke="#ffe14a" stroke-width="3.4" stroke-linecap="round"/>' % d)
    doc.add('<path d="%s" fill="none" stroke="#fffbe6" stroke-width="1.2" stroke-linecap="round"/>' % d)
    return doc.svg()


def area_affected():
    doc = Doc(48, 48)
    doc.add('<rect x="1" y="1" width="46" height="46" rx="6" fill="%s" stroke="#ffe680" stroke-width="2"/>'
            % doc.radial([(0, "#fff7c0", 0.35), (1, "#ffb830", 0.75)], cx=0.5, cy=0.5, r=0.7))
    return doc.svg()


def no_entry():
    doc = Doc(48, 48)
    doc.add('<circle cx="24" cy="24" r="16" fill="none" stroke="%s" stroke-width="9"/>' % OUTLINE)
    doc.add('<line x1="13" y1="35" x2="35" y2="13" stroke="%s" stroke-width="9"/>' % OUTLINE)
    doc.add('<circle cx="24" cy="24" r="16" fill="none" stroke="#ff3b3b" stroke-width="5.5"/>')
    doc.add('<line x1="13" y1="35" x2="35" y2="13" stroke="#ff3b3b" stroke-width="5.5"/>')
    return doc.svg()


def glow_square(inner, outer):
    """62 px light drawn 7 px up-left of a cell: a soft rounded glow."""
    doc = Doc(62, 62)
    doc.add('<rect x="7" y="7" width="48" height="48" rx="8" fill="none" stroke="%s" stroke-width="7" '
            'filter="%s" opacity="0.9"/>' % (outer, doc.blur(2.2)))
    doc.add('<rect x="7" y="7" width="48" height="48" rx="8" fill="%s"/>' % doc.radial(
        [(0, inner, 0.05), (0.7, inner, 0.25), (1, outer, 0.7)], cx=0.5, cy=0.5, r=0.72))
    doc.add('<rect x="8" y="8" width="46" height="46" rx="7" fill="none" stroke="%s" stroke-width="1.5" '
            'opacity="0.9"/>' % inner)
    return doc.svg()


def hint_arrow():
    doc = Doc(30, 34)
    d = "M15 2 L28 17 L20 17 L20 31 L10 31 L10 17 L2 17 Z"
    doc.add(shiny(doc, rounded_poly([(15, 2), (28, 17), (20, 17), (20, 31), (10, 31), (10, 17), (2, 17)], 2),
                  "#ffe14a", hl=(12, 12, 5, 6), width=2.2))
    return doc.svg() if d else ""


# ---- border ----------------------------------------------------------------

BORDER_SETS = {"": ["#ffe7a0", "#f0a030", "#a85a18"], "_blue": ["#c8f0ff", "#3aa0ff", "#1a4fa8"]}


def rail_stops(c):
    """Cross-section of the rail, from the cell side (0) to the outside (1)."""
    light, base, dark = c
    return [(0, dark), (0.18, light), (0.5, base), (0.8, dark), (1, OUTLINE)]


def border_piece(name, colours):
    stops = rail_stops(colours)
    if name.startswith("border_"):
        side = name[7:]
        w, h = (48, 6) if side in ("top", "bottom") else (6, 48)
        doc = Doc(w, h)
        # gradient runs from the cells to the outside
        vec = {"top": (0, 1, 0, 0), "bottom": (0, 0, 0, 1), "left": (1, 0, 0, 0), "right": (0, 0, 1, 0)}[side]
        doc.add('<rect width="%d" height="%d" fill="%s"/>' % (w, h, doc.linear(stops, *vec)))
        return doc.svg()
    if name.startswith("corner_"):
        c = name[7:]
        doc = Doc(6, 6)
        cx = 6 if c[1] == "L" else 0
        cy = 6 if c[0] == "T" else 0
        # a disc centred on the cell corner; the canvas keeps its quarter
        g = doc.radial(stops, cx=cx, cy=cy, r=6, units="user")
        doc.add('<circle cx="%d" cy="%d" r="6" fill="%s"/>' % (cx, cy, g))
        return doc.svg()
    # inside corners: 10 px square minus a quarter circle of radius 4 around the far corner
    c = name[len("inside_corner_"):]
    doc = Doc(10, 10)
    cx = 10 if c[1] == "L" else 0
    cy = 10 if c[0] == "T" else 0
    inv = [(0.4, OUTLINE), (0.4 + 0.6 * 0.2, stops[3][1]), (0.4 + 0.6 * 0.5, stops[2][1]),
           (0.4 + 0.6 * 0.82, stops[1][1]), (1, stops[0][1])]
    g = doc.radial(inv, cx=cx, cy=cy, r=10, units="user")
    doc.add('<path fill-rule="evenodd" d="M0 0 H10 V10 H0 Z %s" fill="%s"/>' % (circle_path(cx, cy, 4), g))
    return doc.svg()


BORDER_NAMES = ["border_bottom", "border_left", "border_right", "border_top", "corner_BL", "corner_BR",
                "corner_TL", "corner_TR", "inside_corner_BL", "inside_corner_BR", "inside_corner_TL",
                "inside_corner_TR"]


# ---- pointer ----------------------------------------------------------------

def pointer():
    """The mouse pointer: a friendly gloved-hand arrow with its tip at (6, 6)."""
    doc = Doc(32, 32)
    p = [(6, 6), (24, 18), (16, 19.5), (20.5, 28), (16.5, 30), (12.2, 21.5), (6, 27)]
    doc.add('<path d="%s" fill="%s" opacity="0.35" transform="translate(1.5 1.5)"/>' % (
        rounded_poly(p, 1.2), OUTLINE))
    doc.add(shiny(doc, rounded_poly(p, 1.2), "#fff2a8", hl=(10, 13, 4, 6), width=2.0))
    return doc.svg()


def paused():
    doc = Doc(260, 90)
    doc.add('<rect x="3" y="3" width="254" height="84" rx="22" fill="%s" stroke="%s" stroke-width="3"/>' % (
        doc.linear([(0, "#5a8cff"), (1, "#2a4fb8")]), OUTLINE))
    doc.add('<rect x="8" y="7" width="244" height="30" rx="15" fill="#ffffff" opacity="0.18"/>')
    doc.add(text(130, 62, "PAUSED", 44, "#fff4c0", stroke=OUTLINE, sw=4, family="League Spartan", weight="900"))
    return doc.svg()


# ---- the program's icon ---------------------------------------------------

ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]


def icon():
    """The program's icon: a red and a yellow gem on a board cell, in a frame of the
    board's rails; drawn on a 128 grid and readable from 16 px up."""
    doc = Doc(128, 128)
    cell = "#3a7bd5"
    doc.add('<rect x="4" y="4" width="120" height="120" rx="26" fill="%s" stroke="%s" stroke-width="4"/>' % (
        doc.linear([(0, lighten(PAL["gold"], 0.25)), (1, darken(PAL["gold"], 0.35))]), OUTLINE))
    doc.add('<rect x="14" y="14" width="100" height="100" rx="18" fill="%s" stroke="%s" stroke-width="3"/>' % (
        doc.linear([(0, lighten(cell, 0.2)), (1, darken(cell, 0.35))], 0, 0, 1, 1), OUTLINE))
    doc.add('<rect x="22" y="22" width="84" height="84" rx="16" fill="%s" opacity="0.35"/>' % darken(cell, 0.4))
    doc.add(draw_gem(doc, "star", PAL["yellow"], 54, 16, 1.15))
    doc.add(draw_gem(doc, "circle", PAL["red"], 14, 40, 1.55))
    return doc.svg()


def pictures():
    out = [(GS + "gems.png", gem_strip), (GS + "tiles.png", tiles), (GS + "gunk.png", gunk),
           (GS + "armour.png", armour), (GS + "lock.png", lock), (GS + "cursor.png", cursor),
           (GS + "AreaAffected.png", area_affected), (GS + "No_Entry.png", no_entry),
           (GS + "magichighlight.png", lambda: glow_square("#fff4b0", "#ffb020")),
           (GS + "matchhighlight.png", lambda: glow_square("#ffffff", "#8ec8ff")),
           (GS + "HintArrow.png", hint_arrow), (G + "pointer.png", pointer), (G + "paused.png", paused),
           (G + "icon.png", icon)]
    for suffix, cols in BORDER_SETS.items():
        for n in BORDER_NAMES:
            out.append((GS + "borders/" + n + suffix + ".png", (lambda n=n, c=cols: border_piece(n, c))))
    return out
