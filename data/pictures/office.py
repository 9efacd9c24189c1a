"""The doctor's office: the room, the Scan-O-Matic with its folding screen, Nib in every
stage of the cure (and the scanner's view of him), the ailment gauge, the disease list's
scroll rail, the certificate, and the hot-spot markers and stamps.

Everything is placed from the screen positions the office draws at: Nib's pictures sit at
(346, 149), the scanner's view of him at (336, 159), the hot spots are measured from
(326, 144) (levels/Body Map.md), the scanner's screen hangs at (313, 101)."""
import math
import random

from svgkit import (OUTLINE, PAL, Doc, circle_path, darken, ellipse_path, fmt, rect_path,
                    rounded_poly, shiny, star_points, text)

G = "graphics/"
O = G + "office/"

SKIN = "#ffc9a0"
HAIR = "#c8642c"
SHIRT = PAL["yellow"]
TROUSERS = "#3a5ab8"
TITLE_FONT = dict(family="League Spartan", weight="900")

# Where the office draws things (screen pixels).
HOT = (326, 144)          # hot spots are measured from here
NIB_AT = (346, 149)       # Nib's pictures
OUTLINE_AT = (336, 159)   # the scanner's view of Nib
SHADOW_AT = (303, 457)    # Nib's shadow on the white call-out screen
SCREEN_AT = (313, 101)    # the scanner screen's corner
SCREEN_W, SCREEN_H = 294, 488
GLASS = (8, 36, 286, 476)  # the glass inside the screen picture (x0, y0, x1, y1)
STAMP_AT = (444, 342)     # the centre of the locked and cured stamps
NIB_W, NIB_H = 256, 420
OUTLINE_W, OUTLINE_H = 266, 410

# The ailment groups in the office's order.
AILMENTS = ["Tennis Elbow", "Itchy Trigger Finger", "Potty Mouth", "Knobby Knee", "Cauliflower Ear",
            "Gout Bout", "Pink Eyes", "Rumpled Pimpleskin", "Boogie Fever", "Sneezy Sniffer",
            "Lousy Skier Syndrome"]
# the body part of each group, in hot-spot coordinates
TARGET = [(50, 168), (225, 240), (135, 86), (112, 312), (88, 60), (108, 396), (155, 50), (160, 70),
          (135, 230), (135, 64), (135, 16)]
GROUP_COLOUR = ["#f7902a", "#e8383d", "#9257d9", "#3a7bd5", "#6fd14a", "#e8383d", "#f26bb5", "#f26b6b",
                "#ffc52e", "#2fd0e0", "#8ad0ff"]


def hs(x, y, at=NIB_AT):
    """A point in hot-spot coordinates, in the coordinates of a picture drawn at `at`."""
    return (HOT[0] + x - at[0], HOT[1] + y - at[1])


# ---- Nib ---------------------------------------------------------------------------------

# Nib's figure in hot-spot coordinates: limbs as (from, to, width).
SHOULDER_L, ELBOW_L, WRIST_L, HAND_L = (90, 132), (46, 162), (44, 222), (43, 247)
LEGS = [((116, 256), (112, 312), (110, 380)), ((154, 256), (158, 312), (160, 380))]
FEET = [(100, 392), (170, 392)]


def mirror(p):
    return (270 - p[0], p[1])


def _limb(g, pts, width, colour, tf):
    d = "M" + " L".join("%s %s" % (fmt(tf(*p)[0]), fmt(tf(*p)[1])) for p in pts)
    g.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
             'stroke-linejoin="round"/>' % (d, OUTLINE, fmt(width + 5)))
    g.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
             'stroke-linejoin="round"/>' % (d, colour, fmt(width)))
    # a soft light along the upper side
    g.append('<path d="%s" fill="none" stroke="#ffffff" stroke-width="%s" stroke-linecap="round" '
             'stroke-linejoin="round" opacity="0.22" transform="translate(-3 -2)"/>' % (d, fmt(width * 0.35)))


def nib(doc, ill_from, face, at=NIB_AT):
    """Nib facing us, arms a little away from the body. Ailment groups from `ill_from` on
    still show (11 or more: none); `face` is "ill", "well", "smile" or "grin"."""
    def tf(x, y):
        return hs(x, y, at)

    def P(x, y):
        p = tf(x, y)
        return "%s %s" % (fmt(p[0]), fmt(p[1]))

    ill = lambda grp: ill_from <= grp  # noqa: E731
    g = []
    # legs, then the shoes (gout shows as swollen red toes poking out of slippers)
    for k, leg in enumerate(LEGS):
        _limb(g, leg, 30, TROUSERS, tf)
        if ill(3):  # knobby knees: lumpy purple knobs
            kx, ky = leg[1]
            for dx, dy, r in [(-6, -4, 9), (6, 2, 8), (-2, 9, 7)]:
                c = tf(kx + dx, ky + dy)
                g.append(shiny(doc, circle_path(c[0], c[1], r), "#b07ad8", width=1.8))
        else:
            kx, ky = leg[1]
            c = tf(kx, ky)
            g.append('<path d="M%s %s q6 5 12 0" fill="none" stroke="%s" stroke-width="1.5" opacity="0.5"/>' % (
                fmt(c[0] - 6), fmt(c[1]), darken(TROUSERS, 0.5)))
    for k, (fx, fy) in enumerate(FEET):
        side = -1 if k == 0 else 1
        c = tf(fx, fy)
        # slippers with a fluffy pom-pom on the outer ankle
        pom = tf(fx + side * 14, fy - 18)
        g.append(shiny(doc, circle_path(pom[0], pom[1], 12), "#fdfdff", width=1.8, hl=(pom[0] - 3, pom[1] - 4, 5, 4)))
        g.append(shiny(doc, ellipse_path(c[0], c[1], 28, 14), PAL["red"] if not ill(5) else "#f4f0e8", width=2.2,
                       hl=(c[0] - 8, c[1] - 6, 12, 5)))
        if ill(5):
            # bare, swollen toes on bandaged feet
            for t in range(4):
                tx = c[0] - side * 18 + side * t * 9
                g.append(shiny(doc, circle_path(tx, c[1] + 6, 5 if t else 8), "#ff6a5a" if t == 0 else SKIN,
                               width=1.5))
            for t in range(2):
                g.append('<path d="M%s %s q5 -6 10 0" fill="none" stroke="%s" stroke-width="2"/>' % (
                    fmt(c[0] - 12 + t * 12), fmt(c[1] - 8), "#c8c0b0"))
            for a in (-40, 0, 40):
                r = math.radians(a - 90)
                ox, oy = c[0] - side * 18, c[1] - 4
                g.append('<path d="M%s %s L%s %s" stroke="#e8383d" stroke-width="2.5" stroke-linecap="round"/>' % (
                    fmt(ox + 12 * math.cos(r)), fmt(oy + 12 * math.sin(r)), fmt(ox + 19 * math.cos(r)),
                    fmt(oy + 19 * math.sin(r))))
    # the shorts
    shorts = rounded_poly([tf(92, 238), tf(178, 238), tf(182, 292), tf(140, 292), tf(135, 276), tf(130, 292),
                           tf(88, 292)], 8)
    g.append(shiny(doc, shorts, TROUSERS, width=2.5))
    # arms: sleeves to the elbow, skin below, mitten hands
    for side in (0, 1):
        m = (lambda p: p) if side == 0 else mirror
        _limb(g, [m(SHOULDER_L), m(ELBOW_L)], 34, SHIRT, tf)
        _limb(g, [m(ELBOW_L), m(WRIST_L)], 26, SKIN, tf)
        h = tf(*m(HAND_L))
        # fingers, then the palm
        for f in range(4):
            a = 40 + f * 36.7
            a = math.radians(a if side == 0 else 180 - a)
            fx, fy = h[0] + 18 * math.cos(a), h[1] + 18 * math.sin(a)
            col = "#ff7a6a" if ill(1) else SKIN
            g.append(shiny(doc, ellipse_path(fx, fy, 6, 9), col, width=1.8))
        g.append(shiny(doc, circle_path(h[0], h[1], 18), SKIN, width=2.2, hl=(h[0] - 5, h[1] - 6, 7, 5)))
        thumb = tf(*m((HAND_L[0] + 16, HAND_L[1] - 10)))
        g.append(shiny(doc, ellipse_path(thumb[0], thumb[1], 6, 9), "#ff7a6a" if ill(1) else SKIN, width=1.8))
        if ill(1):  # itchy fingers: scratch squiggles around the hand
            for k in range(3):
                sx = h[0] + (-30 if side == 0 else 18) + k * 4
                sy = h[1] - 10 + k * 12
                g.append('<path d="M%s %s l4 -4 l4 4 l4 -4" fill="none" stroke="#e8383d" stroke-width="2.2" '
                         'stroke-linecap="round" stroke-linejoin="round"/>' % (fmt(sx), fmt(sy)))
        if ill(0):  # tennis elbow: a sore red patch and throb marks
            e = tf(*m(ELBOW_L))
            g.append('<circle cx="%s" cy="%s" r="15" fill="#ff4a3a" opacity="0.75"/>' % (fmt(e[0]), fmt(e[1])))
            g.append('<circle cx="%s" cy="%s" r="9" fill="#ff8a6a"/>' % (fmt(e[0]), fmt(e[1])))
            for a in (150, 190, 230) if side == 0 else (30, -10, -50):
                r = math.radians(a)
                g.append('<path d="M%s %s L%s %s" stroke="#e8383d" stroke-width="2.5" stroke-linecap="round"/>' % (
                    fmt(e[0] + 19 * math.cos(r)), fmt(e[1] + 19 * math.sin(r)), fmt(e[0] + 27 * math.cos(r)),
                    fmt(e[1] + 27 * math.sin(r))))
        if ill(7):  # pimples on the forearms
            w = tf(*m(((ELBOW_L[0] + WRIST_L[0]) / 2 + 8, (ELBOW_L[1] + WRIST_L[1]) / 2 + 6)))
            for dx, dy in [(0, 0), (-6, 10), (5, -9)]:
                g.append('<circle cx="%s" cy="%s" r="3" fill="#e8383d"/>' % (fmt(w[0] + dx), fmt(w[1] + dy)))
    # the neck, then the shirt over its foot
    n = tf(135, 118)
    g.append('<rect x="%s" y="%s" width="26" height="18" fill="%s" stroke="%s" stroke-width="2"/>' % (
        fmt(n[0] - 13), fmt(n[1]), SKIN, OUTLINE))
    body = rounded_poly([tf(80, 126), tf(190, 126), tf(210, 256), tf(60, 256)], 16)
    g.append(shiny(doc, body, SHIRT, width=2.5, hl=(tf(110, 150)[0], tf(110, 150)[1], 22, 16)))
    # the hospital name tag and a heart, as on his shirt in the finale
    hc = tf(135, 150)
    heart = "M%s %s c-6 -8 -16 -2 -10 6 l10 9 l10 -9 c6 -8 -4 -14 -10 -6 Z" % (fmt(hc[0]), fmt(hc[1]))
    g.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (heart, PAL["green"], OUTLINE))
    if ill(8):  # boogie fever: a feverish glow on the hips, music notes and sparkles
        c = tf(135, 228)
        g.append('<ellipse cx="%s" cy="%s" rx="48" ry="38" fill="%s"/>' % (fmt(c[0]), fmt(c[1]), doc.radial(
            [(0, "#ff5ad0", 0.55), (1, "#ff5ad0", 0)], 0.5, 0.5, 0.5)))
        for dx, dy, s in [(-40, -12, 1.0), (38, 8, 0.9), (-30, 30, 0.8)]:
            x, y = c[0] + dx, c[1] + dy
            g.append('<path d="M%s %s v-16 l10 -3 v16" fill="none" stroke="%s" stroke-width="2.2"/>' % (
                fmt(x), fmt(y), "#9257d9"))
            g.append('<ellipse cx="%s" cy="%s" rx="4" ry="3" fill="#9257d9"/>' % (fmt(x - 3), fmt(y)))
            g.append('<ellipse cx="%s" cy="%s" rx="4" ry="3" fill="#9257d9"/>' % (fmt(x + 7), fmt(y - 3)))
        for dx, dy in [(30, -30), (-10, 36), (44, 34)]:
            g.append('<path d="%s" fill="#ffd23f" stroke="%s" stroke-width="1"/>' % (
                rounded_poly(star_points(c[0] + dx, c[1] + dy, 7, 2.5, 4), 0.5), OUTLINE))
    if ill(7):  # pimples on the chest
        for x, y in [(112, 140), (158, 136), (135, 172), (120, 190), (152, 168)]:
            p = tf(x, y)
            g.append('<circle cx="%s" cy="%s" r="3.5" fill="#e8383d" stroke="%s" stroke-width="0.8"/>' % (
                fmt(p[0]), fmt(p[1]), darken("#e8383d", 0.4)))
    # the head
    for side in (0, 1):
        e = tf(80 if side == 0 else 190, 60)
        if ill(4):  # cauliflower ears: lumpy and pale green
            for dx, dy, r in [(0, -9, 10), (-5, 4, 10), (6, -1, 11), (3, 8, 9), (0, 15, 8), (-8, -2, 7)]:
                g.append(shiny(doc, circle_path(e[0] + (dx if side else -dx), e[1] + dy, r), "#cfe8a0", width=1.6))
        else:
            g.append(shiny(doc, ellipse_path(e[0], e[1], 16, 17), SKIN, width=2))
            g.append('<path d="M%s %s q%s 6 0 14" fill="none" stroke="%s" stroke-width="2" opacity="0.5"/>' % (
                fmt(e[0] + (4 if side else -4)), fmt(e[1] - 7), fmt(-7 if side else 7), darken(SKIN, 0.4)))
    hc = tf(135, 62)
    g.append(shiny(doc, ellipse_path(hc[0], hc[1], 46, 49), SKIN, width=2.5, hl=(hc[0] - 14, hc[1] - 22, 16, 11)))
    # hair: a ginger mop; with the skier's syndrome it is frosted, tangled and crawling
    top = tf(135, 14)
    mop = ("M%s %s q-6 -18 16 -22 q8 -10 22 -4 q14 -12 30 0 q20 -2 22 18 q6 8 2 20 q-10 -12 -22 -12 "
           "q-10 8 -22 2 q-12 8 -24 0 q-10 6 -22 10 q-6 -6 -2 -12 Z") % (fmt(top[0] - 46), fmt(top[1] + 24))
    for side in (-1, 1):  # locks sticking out over the temples
        lock = tf(135 + side * 50, 30)
        d = "M%s %s q%s -16 %s -10 q%s 0 %s 8 q%s 2 %s 14 Z" % (
            fmt(lock[0] - side * 12), fmt(lock[1] + 10), fmt(side * 4), fmt(side * 16), fmt(side * 6),
            fmt(side * 10), fmt(-side * 6), fmt(-side * 22))
        g.append(shiny(doc, d, HAIR, width=2))
    g.append(shiny(doc, mop, HAIR, width=2.2, hl=(top[0] - 10, top[1] + 4, 18, 6)))
    if ill(10):
        # a cap of snow on the tangled hair, icicles hanging off it, and the lice in it
        snow = ("M%s %s q4 -16 20 -16 q10 -10 24 -2 q14 -8 26 4 q14 2 14 16 q-8 -6 -16 -2 q-8 -6 -16 0 "
                "q-10 -6 -20 0 q-10 -4 -18 2 q-8 -4 -14 -2 Z") % (fmt(top[0] - 40), fmt(top[1] + 10))
        g.append(shiny(doc, snow, "#f4faff", width=1.8, hl=(top[0] - 12, top[1] - 2, 16, 5)))
        for dx in (-30, -8, 14, 32):
            g.append('<path d="M%s %s l3 9 l3 -9 Z" fill="#c8ecff" stroke="#6a8ab8" stroke-width="1"/>' % (
                fmt(top[0] + dx - 3), fmt(top[1] + 12)))
        for dx, dy in [(-34, 22), (-4, 18), (30, 22)]:  # little dark lice with legs
            x, y = top[0] + dx, top[1] + dy
            g.append('<ellipse cx="%s" cy="%s" rx="3.2" ry="2.4" fill="%s"/>' % (fmt(x), fmt(y), "#3a2a20"))
            g.append('<path d="M%s %s l-3 -2 M%s %s l3 -2 M%s %s l-3 2 M%s %s l3 2" stroke="#3a2a20" '
                     'stroke-width="0.9"/>' % (fmt(x - 2), fmt(y), fmt(x + 2), fmt(y), fmt(x - 2), fmt(y), fmt(x + 2),
                                               fmt(y)))
        g.append('<path d="M%s %s q-8 -10 -2 -18 M%s %s q8 -12 2 -20" fill="none" stroke="%s" stroke-width="2.2" '
                 'stroke-linecap="round"/>' % (fmt(top[0] - 48), fmt(top[1] + 30), fmt(top[0] + 48), fmt(top[1] + 30),
                                              darken(HAIR, 0.2)))
    # the face
    for side in (0, 1):
        ex = tf(115 if side == 0 else 155, 50)
        white = "#ffd0d8" if ill(6) else "#ffffff"
        g.append('<ellipse cx="%s" cy="%s" rx="9" ry="10" fill="%s" stroke="%s" stroke-width="1.8"/>' % (
            fmt(ex[0]), fmt(ex[1]), white, OUTLINE))
        if ill(6):
            for a in (20, 160, 250):
                r = math.radians(a)
                g.append('<path d="M%s %s l%s %s" stroke="#e8383d" stroke-width="1" />' % (
                    fmt(ex[0] + 8 * math.cos(r)), fmt(ex[1] + 8 * math.sin(r)), fmt(-4 * math.cos(r)),
                    fmt(-4 * math.sin(r))))
            g.append('<ellipse cx="%s" cy="%s" rx="11" ry="5" fill="#ff6aa8" opacity="0.55"/>' % (
                fmt(ex[0]), fmt(ex[1] + 10)))
        if face == "grin":
            g.append('<path d="M%s %s q8 -9 16 0" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (
                fmt(ex[0] - 8), fmt(ex[1] + 2), OUTLINE))
        else:
            dy = 2 if face == "ill" else 0
            g.append('<circle cx="%s" cy="%s" r="4.5" fill="%s"/>' % (fmt(ex[0]), fmt(ex[1] + dy), OUTLINE))
            g.append('<circle cx="%s" cy="%s" r="1.6" fill="#ffffff"/>' % (fmt(ex[0] - 1.5), fmt(ex[1] + dy - 1.5)))
        # brows: worried while ill, raised when happy
        b = tf(115 if side == 0 else 155, 33)
        tilt = (5 if side == 0 else -5) if face == "ill" else (-3 if side == 0 else 3)
        g.append('<path d="M%s %s L%s %s" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (
            fmt(b[0] - 9), fmt(b[1] - tilt), fmt(b[0] + 9), fmt(b[1] + tilt), darken(HAIR, 0.4)))
    nose = tf(135, 66)
    g.append(shiny(doc, ellipse_path(nose[0], nose[1], 8, 7), "#ff5a5a" if ill(9) else darken(SKIN, 0.08), width=1.8))
    if ill(9):  # sneezy: a drip, and a sneeze puff
        g.append('<path d="M%s %s q-4 8 0 10 q4 -2 0 -10 Z" fill="#8ad8ff" stroke="%s" stroke-width="1"/>' % (
            fmt(nose[0] + 4), fmt(nose[1] + 6), "#3a7bd5"))
    m = tf(135, 88)
    if face == "ill":
        if ill(2):  # potty mouth: a scowl and a cloud of grumbling symbols
            g.append('<path d="M%s %s q8 -8 14 0 q6 -8 14 0 q-14 8 -28 0 Z" fill="#7a3a8a" stroke="%s" '
                     'stroke-width="2"/>' % (fmt(m[0] - 14), fmt(m[1] + 2), OUTLINE))
            g.append(text(m[0] + 40, m[1] - 2, "#@!", 13, "#9257d9", stroke="#ffffff", sw=3))
        else:
            g.append('<path d="M%s %s q8 -6 16 -2 q6 -2 8 2" fill="none" stroke="%s" stroke-width="2.6" '
                     'stroke-linecap="round"/>' % (fmt(m[0] - 12), fmt(m[1] + 3), OUTLINE))
        g.append('<ellipse cx="%s" cy="%s" rx="7" ry="4" fill="#a8d878" opacity="0.35"/>' % (
            fmt(tf(104, 76)[0]), fmt(tf(104, 76)[1])))
    elif face == "well":
        g.append('<path d="M%s %s q14 12 28 0" fill="none" stroke="%s" stroke-width="2.8" stroke-linecap="round"/>' % (
            fmt(m[0] - 14), fmt(m[1] - 2), OUTLINE))
    else:
        wide = 22 if face == "smile" else 26
        g.append('<path d="M%s %s q%s %s %s 0 q-%s 8 -%s 0 Z" fill="#b8343c" stroke="%s" stroke-width="2.2" '
                 'stroke-linejoin="round"/>' % (fmt(m[0] - wide), fmt(m[1] - 6), fmt(wide), fmt(wide + 4),
                                                fmt(2 * wide), fmt(wide), fmt(2 * wide), OUTLINE))
        g.append('<path d="M%s %s q%s 6 %s 0" fill="#ffffff"/>' % (fmt(m[0] - wide + 6), fmt(m[1] - 5), fmt(wide - 6),
                                                                   fmt(2 * wide - 12)))
    if face != "ill" or not ill(7):
        for side in (0, 1):
            c = tf(108 if side == 0 else 162, 74)
            g.append('<ellipse cx="%s" cy="%s" rx="8" ry="5" fill="#ff8a8a" opacity="0.5"/>' % (fmt(c[0]), fmt(c[1])))
    if ill(7):  # pimples on the cheeks
        for x, y in [(108, 70), (114, 78), (162, 70), (156, 78), (135, 108)]:
            p = tf(x, y)
            g.append('<circle cx="%s" cy="%s" r="3" fill="#e8383d"/>' % (fmt(p[0]), fmt(p[1])))
    return "".join(g)


def nib_picture(ill_from, face):
    doc = Doc(NIB_W, NIB_H)
    doc.add(nib(doc, ill_from, face))
    return doc.svg()


def shadow(spread):
    """Nib's shadow on the floor of the white call-out screen: a soft pool under his feet;
    `spread` widens it while he still slouches, ill."""
    doc = Doc(316, 104)
    c = hs(135, 402, SHADOW_AT)
    doc.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (
        fmt(c[0]), fmt(c[1]), fmt(96 + 20 * spread), fmt(18 + 4 * spread), doc.radial(
            [(0, "#202040", 0.45), (0.7, "#202040", 0.2), (1, "#202040", 0)], 0.5, 0.5, 0.5)))
    return doc.svg()


# ---- the scanner's view of Nib -----------------------------------------------------------

def scanner_outline(group):
    """Nib as the scanner sees him: a glowing green silhouette with his bones showing,
    and the body part of the current ailment group throbbing in red."""
    doc = Doc(OUTLINE_W, OUTLINE_H)
    body = nib(doc, 99, "well", OUTLINE_AT)
    cp = doc.uid("sil")
    # a silhouette: Nib's own shapes, recoloured by a filter
    doc.defs.append('<filter id="%s" x="-5%%" y="-5%%" width="110%%" height="110%%">'
                    '<feColorMatrix type="matrix" values="0 0 0 0 0.35  0 0 0 0 1  0 0 0 0 0.55  0 0 0 0.5 0"/>'
                    '</filter>' % cp)
    glow = doc.uid("glow")
    doc.defs.append('<filter id="%s" x="-10%%" y="-10%%" width="120%%" height="120%%">'
                    '<feMorphology operator="dilate" radius="2" in="SourceAlpha" result="d"/>'
                    '<feComposite operator="out" in="d" in2="SourceAlpha" result="ring"/>'
                    '<feFlood flood-color="#b8ffc8"/><feComposite operator="in" in2="ring"/>'
                    '</filter>' % glow)
    doc.add('<g filter="url(#%s)">%s</g>' % (cp, body))
    doc.add('<g filter="url(#%s)">%s</g>' % (glow, body))
    # bones: skull, spine, ribs, limbs, in pale green
    bone = "#d8ffe0"

    def L(pts, w):
        d = "M" + " L".join("%s %s" % (fmt(hs(*p, OUTLINE_AT)[0]), fmt(hs(*p, OUTLINE_AT)[1])) for p in pts)
        doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                'stroke-linejoin="round" opacity="0.55"/>' % (d, bone, fmt(w)))
    L([(135, 118), (135, 240)], 6)
    for k in range(5):
        y = 140 + k * 16
        L([(104 + k * 2, y + 6), (135, y), (166 - k * 2, y + 6)], 3)
    L([(100, 244), (170, 244)], 5)
    for side in (0, 1):
        m = (lambda p: p) if side == 0 else mirror
        L([m((100, 132)), m(ELBOW_L), m(WRIST_L)], 5)
        L([m((118, 250)), m((112, 312)), m((110, 384))], 6)
    sk = hs(135, 58, OUTLINE_AT)
    doc.add('<ellipse cx="%s" cy="%s" rx="36" ry="40" fill="none" stroke="%s" stroke-width="4" opacity="0.5"/>' % (
        fmt(sk[0]), fmt(sk[1]), bone))
    # the ailing part
    if group < 11:
        tx, ty = TARGET[group]
        spots = [(tx, ty)]
        if group in (0, 1, 3, 4, 5, 6):
            spots.append(mirror((tx, ty)) if group != 5 else (162, 396))
        if group == 7:
            spots = [(110, 70), (160, 70), (135, 150), (70, 200), (200, 200)]
        for x, y in spots:
            c = hs(x, y, OUTLINE_AT)
            rr = 30 if group in (8,) else 22
            doc.add('<circle cx="%s" cy="%s" r="%d" fill="%s"/>' % (fmt(c[0]), fmt(c[1]), rr, doc.radial(
                [(0, "#ff5040", 0.75), (0.6, "#ff5040", 0.35), (1, "#ff5040", 0)], 0.5, 0.5, 0.5)))
    return doc.svg()


# ---- the scanner -------------------------------------------------------------------------

STEEL = "#8fa6c8"
ENAMEL = "#2fa8b8"


def housing():
    """The Scan-O-Matic: a ceiling unit in teal enamel with its name plate, lamps and the
    hatch its screen folds out of. Drawn at (325, -7); the screen hangs from its bottom."""
    w, h = 266, 116
    doc = Doc(w, h)
    # the mounting pipes up to the ceiling
    for x in (56, 210):
        doc.add('<rect x="%d" y="0" width="16" height="30" fill="%s" stroke="%s" stroke-width="2"/>' % (
            x - 8, doc.linear([(0, "#c8d2e0"), (0.5, "#ffffff"), (1, "#8a94a8")], 0, 0, 1, 0), OUTLINE))
    body = rect_path(4, 22, w - 8, 80, 18)
    doc.add('<path d="%s" fill="%s" opacity="0.35" transform="translate(3 4)"/>' % (body, OUTLINE))
    doc.add(shiny(doc, body, ENAMEL, width=2.5, hl=(70, 40, 70, 14), strength=0.6))
    # chrome trim and the hatch at the bottom
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (rect_path(14, 92, w - 28, 22, 8), doc.linear(
        [(0, "#e8eef8"), (0.5, "#a8b4c8"), (1, "#6a7890")]), OUTLINE))
    doc.add('<rect x="24" y="100" width="%d" height="6" rx="3" fill="%s"/>' % (w - 48, "#2a3040"))
    # the name plate
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (rect_path(58, 36, 150, 36, 10), doc.linear(
        [(0, "#fff8d8"), (1, "#ffd870")]), OUTLINE))
    doc.add(text(133, 61, "SCAN-O-MATIC", 17, "#c8342c", **TITLE_FONT))
    # lamps and a dial
    for x, c in [(30, "#ff5a4a"), (236, "#6fd14a")]:
        doc.add(shiny(doc, circle_path(x, 52, 9), c, width=2, hl=(x - 3, 48, 4, 3)))
    for x in (30, 236):
        doc.add('<circle cx="%d" cy="78" r="6" fill="%s" stroke="%s" stroke-width="1.5"/>' % (x, "#e8eef8", OUTLINE))
        doc.add('<path d="M%d 78 l3 -4" stroke="%s" stroke-width="1.5"/>' % (x, OUTLINE))
    return doc.svg()


def _screen_frame(doc, w, h, seams=5):
    """The folding screen's frame: chrome rails around the glass, the hinge bar on top."""
    x0, y0, x1, y1 = GLASS
    y1 = min(y1, h - 12)
    outer = rect_path(1, 1, w - 2, h - 2, 14)
    inner = rect_path(x0, y0, x1 - x0, y1 - y0, 6)
    doc.add('<path d="%s %s" fill="%s" fill-rule="evenodd" stroke="%s" stroke-width="2"/>' % (
        outer, inner, doc.linear([(0, "#eef2f8"), (0.5, "#b8c4d8"), (1, "#8090a8")], 0, 0, 1, 0), OUTLINE))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="2.5"/>' % (inner, OUTLINE))
    # the hinge bar under the hatch, and the seams where the screen folds
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (rect_path(6, 6, w - 12, 22, 8), doc.linear(
        [(0, ENAMEL), (1, darken(ENAMEL, 0.35))]), OUTLINE))
    for x in (30, w - 30):
        doc.add(shiny(doc, circle_path(x, 17, 6), "#c8d2e0", width=1.5))
    seg = (h - 30) / seams
    for k in range(1, seams):
        y = 30 + seg * k
        if y < h - 14:
            for x in (3, w - 7):
                doc.add('<rect x="%s" y="%s" width="4" height="10" rx="2" fill="%s" stroke="%s" stroke-width="1"/>' % (
                    fmt(x), fmt(y - 5), "#5a6478", OUTLINE))
    # a little maker's badge on the lower rail
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (rect_path(w / 2 - 30, h - 11, 60, 9, 4),
                                                                          "#ffd870", OUTLINE))


def _glass(doc, w, h):
    x0, y0, x1, y1 = GLASS
    y1 = min(y1, h - 12)
    doc.add('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (x0, y0, x1 - x0, y1 - y0, doc.linear(
        [(0, "#0c3a34"), (0.5, "#0e4a40"), (1, "#082c28")])))
    for x in range(x0 + 14, x1, 24):
        doc.add('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#3fd890" stroke-width="1" opacity="0.13"/>' % (
            x, y0, x, y1))
    for y in range(y0 + 14, y1, 24):
        doc.add('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#3fd890" stroke-width="1" opacity="0.13"/>' % (
            x0, y, x1, y))
    doc.add('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (x0, y0, x1 - x0, y1 - y0, doc.radial(
        [(0, "#40ffb0", 0.12), (1, "#000000", 0.0)], 0.5, 0.45, 0.7)))


def screen_inner():
    """The scanner screen's glass: deep green with a faint grid, behind Nib's outline."""
    doc = Doc(SCREEN_W, SCREEN_H)
    doc.add('<path d="%s" fill="%s"/>' % (rect_path(1, 1, SCREEN_W - 2, SCREEN_H - 2, 14), "#8090a8"))
    _glass(doc, SCREEN_W, SCREEN_H)
    return doc.svg()


def screen_border():
    """The frame drawn over the glass and everything on it, with a soft reflection."""
    doc = Doc(SCREEN_W, SCREEN_H)
    x0, y0, x1, y1 = GLASS
    cp = doc.clip('<rect x="%d" y="%d" width="%d" height="%d"/>' % (x0, y0, x1 - x0, y1 - y0))
    doc.add('<path d="M%d %d L%d %d L%d %d L%d %d Z" fill="#ffffff" opacity="0.07" clip-path="%s"/>' % (
        x0, y0, x0 + 120, y0, x0 + 20, y1, x0, y1, cp))
    _screen_frame(doc, SCREEN_W, SCREEN_H)
    return doc.svg()


def scanner_arm():
    """Eight frames of 500 by 104, drawn at (81, 102): the screen's first panel swings down
    from the hatch on its hinge, seen edge-on at first; the left of the frame is the
    swing's motion trail."""
    fw, fh = 500, 104
    doc = Doc(fw * 8, fh)
    px = SCREEN_AT[0] - 81  # the screen's left edge in the frame
    pw = 264
    for i in range(8):
        t = (i + 1) / 8.0
        hgt = max(6, fh * math.sin(t * math.pi / 2))
        doc.add('<g transform="translate(%d 0)">' % (fw * i))
        # the panel, foreshortened as it swings down
        panel = rect_path(px, 0, pw, hgt, min(8, hgt / 2))
        doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (panel, doc.linear(
            [(0, "#eef2f8"), (0.5, "#b8c4d8"), (1, "#8090a8")]), OUTLINE))
        if hgt > 30:
            doc.add('<rect x="%d" y="%s" width="%d" height="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (
                px + 8, fmt(min(28, hgt * 0.3)), pw - 16, fmt(hgt - min(28, hgt * 0.3) - 4), "#0e4a40", OUTLINE))
        doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (rect_path(px + 6, 0, pw - 12, min(22, hgt), 6),
                                                                              ENAMEL, OUTLINE))
        # swing marks beside the panel
        for k in range(3):
            a = 0.35 - 0.1 * k
            doc.add('<path d="M%d %s q-40 %s -80 %s" fill="none" stroke="#ffffff" stroke-width="%d" '
                    'stroke-linecap="round" opacity="%s"/>' % (px - 8, fmt(hgt * 0.3 + 10 * k), fmt(hgt * 0.2),
                                                               fmt(hgt * 0.5), 4 - k, fmt(a * (1 - t * 0.6))))
        doc.add('</g>')
    return doc.svg()


def scanner_unfold():
    """Four frames of 264 by 498, drawn at (313, 102): the screen unfolds panel by panel
    down to its full length."""
    fw, fh = 264, 498
    doc = Doc(fw * 4, fh)
    for i in range(4):
        hgt = int(104 + (SCREEN_H - 104) * (i + 1) / 4.0)
        hgt = min(hgt, fh)
        doc.add('<g transform="translate(%d 0)">' % (fw * i))
        _glass(doc, fw, hgt)
        _screen_frame(doc, fw, hgt, seams=i + 2)
        doc.add('</g>')
    return doc.svg()


def scan_line():
    """The scan beam: a bright green line with a glow, 260 wide, drawn from x 328."""
    w, h = 262, 14
    doc = Doc(w, h)
    doc.add('<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (w, h, doc.linear(
        [(0, "#60ffa0", 0), (0.5, "#60ffa0", 0.55), (1, "#60ffa0", 0)])))
    doc.add('<rect x="2" y="6" width="%d" height="2" rx="1" fill="#f0fff4"/>' % (w - 4))
    return doc.svg()


# ---- markers and stamps ------------------------------------------------------------------

def click_here():
    """Marks a hot spot that can be played: a small cross-hair target, smaller than the
    smallest spot (20 pixels) so that the spot's colour shows round it."""
    doc = Doc(16, 16)
    doc.add('<circle cx="8" cy="8" r="5" fill="none" stroke="%s" stroke-width="3.4"/>' % OUTLINE)
    doc.add('<circle cx="8" cy="8" r="5" fill="none" stroke="#ffe070" stroke-width="1.8"/>')
    for d in ("M8 0.5 v3.5", "M8 12 v3.5", "M0.5 8 h3.5", "M12 8 h3.5"):
        doc.add('<path d="%s" stroke="#ffe070" stroke-width="1.8" stroke-linecap="round"/>' % d)
    doc.add('<circle cx="8" cy="8" r="1.6" fill="#fff8d0"/>')
    return doc.svg()


def replay():
    """Marks a hot spot of a cured disease: a round replay arrow."""
    doc = Doc(16, 16)
    arc = "M12.8 5.6 A5.4 5.4 0 1 0 13.2 9.8"
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (arc, OUTLINE))
    doc.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="2" stroke-linecap="round"/>' % arc)
    doc.add('<path d="M15 1.5 L14.6 7.4 L9.6 6.2 Z" fill="#ffffff" stroke="%s" stroke-width="1" '
            'stroke-linejoin="round"/>' % OUTLINE)
    return doc.svg()


# The stamps are centred at x 444 but the screen's glass at 460: their pictures carry
# the difference as blank space on the left.
STAMP_SHIFT = 2 * (HOT[0] + 135 - STAMP_AT[0])


def cured_stamp():
    """The "CURED" rubber stamp, slanted, in red ink."""
    w, h = 230 + STAMP_SHIFT, 120
    doc = Doc(w, h)
    cx, cy = STAMP_SHIFT + 115, 60
    g = '<g transform="rotate(-12 %d %d)">' % (cx, cy)
    g += '<path d="%s" fill="#ffffff" fill-opacity="0.15" stroke="#e0282c" stroke-width="7"/>' % rect_path(
        cx - 98, cy - 36, 196, 72, 12)
    g += '<path d="%s" fill="none" stroke="#e0282c" stroke-width="2"/>' % rect_path(cx - 88, cy - 27, 176, 54, 8)
    g += text(cx, cy + 17, "CURED", 48, "#e0282c", **TITLE_FONT)
    g += '</g>'
    doc.add(g)
    # ink speckle: a stamp is never perfect
    r = random.Random(5127)
    for _ in range(26):
        doc.add('<circle cx="%s" cy="%s" r="%s" fill="#fdfdff" opacity="0.55"/>' % (
            fmt(r.uniform(cx - 90, cx + 90)), fmt(r.uniform(cy - 30, cy + 30)), fmt(r.uniform(0.8, 2.0))))
    return doc.svg()


def locked():
    """A disease not reached yet: a padlock on the blank screen and the word "LOCKED"."""
    w, h = 170 + STAMP_SHIFT, 170
    doc = Doc(w, h)
    cx = STAMP_SHIFT + 85
    doc.add('<path d="M%d 72 v-22 a28 28 0 0 1 56 0 v22" fill="none" stroke="%s" stroke-width="16" '
            'stroke-linecap="round"/>' % (cx - 28, OUTLINE))
    doc.add('<path d="M%d 72 v-22 a28 28 0 0 1 56 0 v22" fill="none" stroke="#c8d2e0" stroke-width="10" '
            'stroke-linecap="round"/>' % (cx - 28))
    doc.add(shiny(doc, rect_path(cx - 46, 66, 92, 66, 12), PAL["gold"], width=2.5, hl=(cx - 18, 80, 24, 10)))
    doc.add('<path d="M%d 90 a8 8 0 1 1 0.1 0 Z M%d 96 l-4 18 h8 Z" fill="%s"/>' % (cx, cx, "#5a3a10"))
    doc.add(text(cx, 160, "LOCKED", 24, "#ffd23f", stroke=OUTLINE, sw=4, **TITLE_FONT))
    return doc.svg()


# ---- the gauge ---------------------------------------------------------------------------

GAUGE_W, GAUGE_H = 212, 102
BAR_W, BAR_H = 174, 24


def gauge():
    """The ailment gauge's panel in the bottom right corner: the label at the top, the
    ailment's name plate below it, the bar's slot at (21, 58); its frame closes above the
    bottom edge of the screen."""
    doc = Doc(GAUGE_W, GAUGE_H)
    d = rect_path(2, 2, GAUGE_W - 4, GAUGE_H - 5, 18)
    doc.add(shiny(doc, d, "#2a3460", width=2.5, hl=(60, 30, 70, 6), strength=0.25))
    # a darker band under the green label at the top, so that it reads
    cp = doc.clip('<path d="%s"/>' % d)
    doc.add('<rect x="0" y="0" width="%d" height="25" fill="#101838" opacity="0.75" clip-path="%s"/>' % (GAUGE_W, cp))
    doc.add('<path d="%s" fill="none" stroke="#f0a030" stroke-width="3" opacity="0.9"/>' % rect_path(
        7, 7, GAUGE_W - 14, GAUGE_H - 15, 14))
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (rect_path(24, 27, GAUGE_W - 40, 26, 8),
                                                                          "#fff3d6", OUTLINE))
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (rect_path(17, 55, BAR_W + 8, BAR_H + 6, 8),
                                                                        "#1c2448", OUTLINE))
    return doc.svg()


def gauge_bar(full):
    doc = Doc(BAR_W, BAR_H)
    d = rect_path(1, 1, BAR_W - 2, BAR_H - 2, 7)
    if full:
        doc.add(shiny(doc, d, "#3fbf4f", width=1.5, hl=(60, 6, 90, 5), strength=0.6))
        for x in range(10, BAR_W, 16):
            doc.add('<path d="M%d 2 l8 0 l-10 20 l-8 0 Z" fill="#ffffff" opacity="0.12"/>' % x)
    else:
        doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (d, doc.linear(
            [(0, "#d8dce8"), (1, "#f4f6fc")]), darken("#d8dce8", 0.4)))
    return doc.svg()


def gauge_arrow():
    """The needle over the bar, pointing down at the level reached."""
    doc = Doc(18, 34)
    d = "M9 32 L2 18 V5 a3 3 0 0 1 3 -3 h8 a3 3 0 0 1 3 3 V18 Z"
    doc.add(shiny(doc, d, PAL["red"], width=2, hl=(7, 8, 3, 5)))
    return doc.svg()


def ailment_name(group):
    """The name of an ailment group on the gauge's name plate."""
    name = AILMENTS[group].upper()
    size = 17 if len(name) <= 14 else (14 if len(name) <= 18 else 12.5)
    doc = Doc(176, 24)
    doc.add(text(88, 18, name, size, GROUP_COLOUR[group] if group != 10 else "#3a7bd5",
                 stroke=OUTLINE, sw=3, **TITLE_FONT))
    return doc.svg()


def scan_button(mo):
    """The scan button, its caption drawn on it (the office writes none). Its top-left is at
    (360, 319): 200 wide, it sits in the middle of the scanner's glass."""
    import screens
    w, h = 200, 56
    body = screens.button(w, h, "#ff7a30", "MO" if mo else "normal")
    doc = Doc(w, h)
    doc.add(body[body.index(">") + 1:body.rindex("</svg>")])
    # a magnifying glass beside the word
    doc.add('<circle cx="40" cy="25" r="11" fill="#dff8ff" fill-opacity="0.6" stroke="%s" stroke-width="4.5"/>' % OUTLINE)
    doc.add('<circle cx="40" cy="25" r="11" fill="none" stroke="#ffffff" stroke-width="2"/>')
    doc.add('<path d="M48 33 l9 9" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % OUTLINE)
    doc.add('<path d="M48 33 l9 9" stroke="#ffd23f" stroke-width="3.5" stroke-linecap="round"/>')
    doc.add(text(116, 37, "SCAN", 28, "#ffffff", stroke=OUTLINE, sw=4, **TITLE_FONT))
    return doc.svg()


# ---- the rest of the room ----------------------------------------------------------------

def slider_bar():
    """The disease list's scroll rail, down the clipboard's left edge from (3, 213): a
    groove for the slider between the two arrow buttons."""
    w, h = 32, 356
    doc = Doc(w, h)
    doc.add(shiny(doc, rect_path(2, 2, w - 4, h - 4, 12), "#c0c6d4", width=2, strength=0.4))
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (rect_path(5, 46, 22, 276, 8), doc.linear(
        [(0, "#3a4458"), (0.5, "#5a6478"), (1, "#3a4458")], 0, 0, 1, 0), OUTLINE))
    for y in (10, h - 12):
        doc.add('<circle cx="16" cy="%d" r="3" fill="%s"/>' % (y, "#6a7488"))
    return doc.svg()


def certificate():
    """The doctor's diploma on the wall, and the brass plate under it where the game
    writes the cash (centred at 736, 134)."""
    w, h = 110, 148
    doc = Doc(w, h)
    # the string the plate hangs from
    doc.add('<path d="M30 96 L55 84 L80 96" fill="none" stroke="#6a4a2a" stroke-width="2"/>')
    doc.add('<path d="%s" fill="%s" opacity="0.3" transform="translate(3 4)"/>' % (rect_path(2, 2, 104, 86, 4), OUTLINE))
    doc.add(shiny(doc, rect_path(2, 2, 104, 86, 4), "#b0703c", width=2, strength=0.4))
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (rect_path(10, 10, 88, 70, 2), doc.linear(
        [(0, "#fffdf4"), (1, "#f4e8c8")]), darken("#b0703c", 0.3)))
    doc.add(text(54, 27, "DIPLOMA", 11, "#23305a", family="DejaVu Serif"))
    for y, x0, x1 in [(38, 22, 86), (45, 28, 80), (52, 24, 84)]:
        doc.add('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#8a94a8" stroke-width="1.5"/>' % (x0, y, x1, y))
    doc.add('<circle cx="30" cy="66" r="8" fill="%s" stroke="%s" stroke-width="1"/>' % (PAL["red"], OUTLINE))
    doc.add('<path d="M26 72 l-3 9 l5 -3 l3 4 l1 -9" fill="%s"/>' % PAL["red"])
    doc.add('<path d="M62 68 q8 -8 12 0 q4 -6 10 -2" fill="none" stroke="#23305a" stroke-width="1.3"/>')
    # the cash plate
    doc.add('<path d="%s" fill="%s" opacity="0.3" transform="translate(2 3)"/>' % (rect_path(4, 106, 102, 36, 8), OUTLINE))
    doc.add(shiny(doc, rect_path(4, 106, 102, 36, 8), PAL["gold"], width=2, hl=(30, 112, 30, 5), strength=0.7))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="1" opacity="0.5"/>' % (
        rect_path(8, 110, 94, 28, 6), darken(PAL["gold"], 0.5)))
    return doc.svg()


def office():
    """The room: a mint wall with a height chart behind Nib, a window, a cabinet and a
    plant on the right, a wooden floor with a round rug where Nib stands."""
    r = random.Random(5123)
    doc = Doc(800, 600)
    doc.add('<rect width="800" height="600" fill="%s"/>' % doc.linear([(0, "#c8f0e0"), (1, "#a8e0d0")]))
    for x in range(0, 800, 40):
        doc.add('<rect x="%d" y="0" width="20" height="470" fill="#ffffff" opacity="0.12"/>' % x)
    # picture rail and the skirting, then the floor boards
    doc.add('<rect x="0" y="150" width="800" height="8" fill="%s" opacity="0.6"/>' % darken("#a8e0d0", 0.25))
    doc.add('<rect x="0" y="470" width="800" height="130" fill="%s"/>' % doc.linear([(0, "#d89a5a"), (1, "#b0703c")]))
    for y in range(470, 600, 22):
        doc.add('<line x1="0" y1="%d" x2="800" y2="%d" stroke="%s" stroke-width="1.5" opacity="0.5"/>' % (
            y, y, darken("#b0703c", 0.3)))
        off = r.randint(0, 120)
        for x in range(off, 800, 160):
            doc.add('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="1.2" opacity="0.45"/>' % (
                x, y, x, y + 22, darken("#b0703c", 0.3)))
    doc.add('<rect x="0" y="462" width="800" height="12" fill="%s" stroke="%s" stroke-width="1.5"/>' % (
        "#fffaf0", darken("#a8e0d0", 0.4)))
    # the rug under Nib
    doc.add('<ellipse cx="461" cy="548" rx="170" ry="36" fill="%s" stroke="%s" stroke-width="2"/>' % (
        "#e8586a", darken("#e8586a", 0.4)))
    doc.add('<ellipse cx="461" cy="548" rx="150" ry="28" fill="none" stroke="#ffd23f" stroke-width="4" '
            'stroke-dasharray="10 8"/>')
    # the height chart behind Nib
    doc.add('<path d="%s" fill="#fffdf4" stroke="%s" stroke-width="2"/>' % (rect_path(404, 120, 114, 346, 6),
                                                                            darken("#a8e0d0", 0.45)))
    for k, y in enumerate(range(140, 460, 16)):
        wdt = 30 if k % 5 == 0 else 16
        doc.add('<line x1="404" y1="%d" x2="%d" y2="%d" stroke="#3a7bd5" stroke-width="2"/>' % (y, 404 + wdt, y))
        doc.add('<line x1="%d" y1="%d" x2="518" y2="%d" stroke="#3a7bd5" stroke-width="2"/>' % (518 - wdt, y, y))
    for k, c in enumerate([PAL["red"], PAL["orange"], PAL["yellow"], PAL["green"], PAL["blue"], PAL["purple"]]):
        doc.add('<rect x="448" y="%d" width="26" height="53" fill="%s" opacity="0.35"/>' % (124 + k * 56, c))
    # the window on the right, with curtains
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (rect_path(630, 196, 150, 150, 6), doc.linear(
        [(0, "#7ec8f0"), (1, "#d8f0ff")]), "#fffaf0"))
    for cx, cy in [(670, 240), (740, 280)]:
        for dx, dy, rr in [(0, 0, 14), (16, -6, 17), (32, 0, 13)]:
            doc.add('<circle cx="%d" cy="%d" r="%d" fill="#ffffff" opacity="0.9"/>' % (cx + dx, cy + dy, rr))
    doc.add('<path d="M705 196 V346 M630 271 H780" stroke="#fffaf0" stroke-width="6"/>')
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="2"/>' % (rect_path(626, 192, 158, 158, 8), OUTLINE))
    for x0, sgn in [(614, 1), (796, -1)]:
        d = "M%d 184 q%d 80 %d 176 h%d q%d -90 %d -176 Z" % (x0, 20 * sgn, 6 * sgn, 26 * sgn, -14 * sgn, -10 * sgn)
        doc.add(shiny(doc, d, "#f26bb5", width=2, strength=0.3))
    doc.add('<rect x="606" y="180" width="194" height="8" rx="4" fill="%s" stroke="%s" stroke-width="1.5"/>' % (
        "#b0703c", OUTLINE))
    # a cabinet with a plant, half behind the gauge
    doc.add(shiny(doc, rect_path(640, 384, 140, 96, 6), "#fffaf0", width=2, strength=0.3))
    for y in (400, 440):
        doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="1.5"/>' % (rect_path(650, y, 120, 32, 4),
                                                                              darken("#fffaf0", 0.35)))
        doc.add('<rect x="700" y="%d" width="20" height="5" rx="2.5" fill="%s"/>' % (y + 13, "#8a94a8"))
    doc.add(shiny(doc, "M686 384 l6 -30 h36 l6 30 Z", "#e8703c", width=2))
    for a in range(-60, 61, 24):
        rr = math.radians(a - 90)
        lx, ly = 710 + 52 * math.cos(rr), 352 + 48 * math.sin(rr)
        doc.add(shiny(doc, "M710 354 Q%s %s %s %s Q%s %s 710 354 Z" % (
            fmt(710 + 34 * math.cos(rr - 0.3)), fmt(352 + 34 * math.sin(rr - 0.3)), fmt(lx), fmt(ly),
            fmt(710 + 34 * math.cos(rr + 0.3)), fmt(352 + 34 * math.sin(rr + 0.3))), PAL["green"], width=1.5))
    # a wall clock between the buttons and the scanner
    doc.add(shiny(doc, circle_path(268, 104, 27), "#fffdf4", width=2.5, hl=(258, 94, 12, 8), strength=0.5))
    doc.add('<circle cx="268" cy="104" r="22" fill="none" stroke="%s" stroke-width="3"/>' % PAL["red"])
    for k in range(12):
        a = math.radians(k * 30)
        doc.add('<circle cx="%s" cy="%s" r="1.6" fill="%s"/>' % (
            fmt(268 + 17 * math.cos(a)), fmt(104 + 17 * math.sin(a)), OUTLINE))
    doc.add('<path d="M268 104 L268 91 M268 104 L277 108" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>' % OUTLINE)
    doc.add('<circle cx="268" cy="104" r="2.5" fill="%s"/>' % PAL["red"])
    return doc.svg()


def pictures():
    out = [(O + "office.png", office), (O + "Scan-O-Matic.png", housing), (O + "screen_inner.png", screen_inner),
           (O + "screen_border.png", screen_border), (O + "Scanner Arm.png", scanner_arm),
           (O + "Scanner Unfold.png", scanner_unfold), (O + "ClickHere.png", click_here), (O + "Replay.png", replay),
           (O + "Cured.png", cured_stamp), (O + "Locked.png", locked), (O + "ScanLine.png", scan_line),
           (O + "slider bar.png", slider_bar), (O + "certificate.png", certificate),
           ("menus/scan.png", lambda: scan_button(False)), ("menus/scanMO.png", lambda: scan_button(True)),
           (O + "Gauge/gauge.png", gauge), (O + "Gauge/gaugebar_arrow.png", gauge_arrow),
           (O + "Gauge/gaugebar_empty.png", lambda: gauge_bar(False)),
           (O + "Gauge/gaugebar_full.png", lambda: gauge_bar(True)),
           (O + "Nib_smile1.png", lambda: nib_picture(99, "smile")), (O + "Nib_smile2.png", lambda: nib_picture(99, "grin")),
           (O + "Shadows_all_ill.png", lambda: shadow(1.0)), (O + "Shadows_frame2.png", lambda: shadow(0.7)),
           (O + "Shadows_frame3_5.png", lambda: shadow(0.4)), (O + "Shadows_cured.png", lambda: shadow(0.0))]
    for n in range(1, 13):
        out.append((O + "Nib_ill_%d.png" % n, (lambda n=n: nib_picture(n - 1, "ill" if n < 12 else "well"))))
    for n in range(1, 12):
        out.append((O + "Scanner_outline_%d.png" % n, (lambda n=n: scanner_outline(n - 1))))
    for g in range(11):
        out.append((O + "AilmentNames/%d.png" % g, (lambda g=g: ailment_name(g))))
    return out
