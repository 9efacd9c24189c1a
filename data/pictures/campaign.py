"""The campaign's closing pictures: the doctor's bill and its rule, and the finale on the
hill (the backdrop, Nib jumping for joy, the doctor waving, a bunch of balloons, and
the iris mask that closes on Nib's face)."""
import math
import random

from svgkit import (OUTLINE, PAL, Doc, circle_path, darken, ellipse_path, fmt, lighten, rect_path, rounded_poly,
                    shiny, star_points)

G = "graphics/"

SKIN = "#ffc9a0"
HAIR = "#c8642c"
INK = "#23305a"


# ---- the bill -------------------------------------------------------------------------------

def bill():
    """Letter paper on the desk: a printed letterhead band under the title the game
    writes (up to 400 pixels wide), faint rules for the handwritten rows, the practice's
    red cross and a paper clip.
    The game writes from 24 to about 250 pixels down and puts the OK button at 265."""
    w, h = 460, 340
    r = random.Random(46)
    doc = Doc(w, h)
    paper = rect_path(8, 6, w - 18, h - 16, 10)
    doc.add('<path d="%s" fill="%s" opacity="0.35" transform="translate(5 6)"/>' % (paper, OUTLINE))
    doc.add('<path d="%s" fill="%s"/>' % (paper, doc.linear([(0, "#fffef8"), (1, "#f7ecd2")])))
    # a letterhead: a soft green band behind the title and a thin rule under it
    cp = doc.clip('<path d="%s"/>' % paper)
    doc.add('<rect x="0" y="6" width="%d" height="62" fill="%s" clip-path="%s"/>' % (
        w, doc.linear([(0, "#d9f0c8"), (1, "#bfe3a8")]), cp))
    doc.add('<line x1="20" y1="68" x2="%d" y2="68" stroke="%s" stroke-width="2"/>' % (w - 28, "#6f9a58"))
    # faint rules under the rows the game writes
    for y in range(122, 252, 20):
        doc.add('<line x1="36" y1="%d" x2="%d" y2="%d" stroke="#8cb8e0" stroke-width="1" opacity="0.45"/>' % (
            y, w - 44, y))
    doc.add('<line x1="30" y1="74" x2="30" y2="%d" stroke="#f08080" stroke-width="1.2" opacity="0.55"/>' % (h - 20))
    # a coffee ring and a few specks: a bill that has been on a doctor's desk
    doc.add('<circle cx="%d" cy="%d" r="26" fill="none" stroke="#b07a3c" stroke-width="3" opacity="0.12"/>' % (
        w - 70, h - 60))
    for _ in range(18):
        doc.add('<circle cx="%s" cy="%s" r="%s" fill="#c8a070" opacity="0.12"/>' % (
            fmt(r.uniform(20, w - 30)), fmt(r.uniform(80, h - 20)), fmt(r.uniform(0.8, 2.2))))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="2"/>' % (paper, darken("#f7ecd2", 0.45)))
    # the practice's red cross stamped in the lower left, clear of the rows and the button
    d = "M%d %d h10 v-10 h10 v10 h10 v10 h-10 v10 h-10 v-10 h-10 Z" % (44, h - 56)
    doc.add('<g opacity="0.85">%s</g>' % shiny(doc, d, PAL["red"], width=1.5))
    # a paper clip over the top edge, in the corner where the longest title still leaves room
    clip = "M%d 0 v34 a9 9 0 0 0 18 0 v-26 a5 5 0 0 0 -10 0 v22" % 14
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (clip, OUTLINE))
    doc.add('<path d="%s" fill="none" stroke="#c8ced8" stroke-width="3" stroke-linecap="round"/>' % clip)
    return doc.svg()


def bill_line():
    """The rule above the total: a double stroke of ink, drawn by hand."""
    w, h = 400, 7
    doc = Doc(w, h)
    top = " ".join("L%s %s" % (fmt(x), fmt(2.0 + 0.5 * math.sin(x / 23.0))) for x in range(0, w + 1, 10))
    low = " ".join("L%s %s" % (fmt(x), fmt(5.0 + 0.5 * math.sin(x / 31.0 + 1))) for x in range(0, w + 1, 10))
    for d in ("M0 2 " + top, "M0 5 " + low):
        doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="1.6" stroke-linecap="round"/>' % (d, INK))
    return doc.svg()


# ---- the finale ----------------------------------------------------------------------------

def hill():
    """A sunny hill: Nib jumps on its crest (around x 486, feet near y 320), the doctor
    stands lower on the right-hand slope and the balloons float on the left."""
    r = random.Random(107)
    doc = Doc(800, 600)
    doc.add('<rect width="800" height="600" fill="%s"/>' % doc.linear([(0, "#5fb8f0"), (0.7, "#c6ecff"), (1, "#e8f8ff")]))
    # the sun behind the crest, with soft rays
    doc.add('<circle cx="640" cy="110" r="120" fill="%s"/>' % doc.radial(
        [(0, "#fff8c0", 0.9), (0.5, "#ffe680", 0.35), (1, "#ffe680", 0)], 0.5, 0.5, 0.5))
    for k in range(14):
        a = math.radians(k * 360 / 14)
        doc.add('<path d="M640 110 L%s %s L%s %s Z" fill="#fff4b0" opacity="0.18"/>' % (
            fmt(640 + 420 * math.cos(a)), fmt(110 + 420 * math.sin(a)),
            fmt(640 + 420 * math.cos(a + 0.12)), fmt(110 + 420 * math.sin(a + 0.12))))
    doc.add(shiny(doc, circle_path(640, 110, 46), "#ffd23f", width=2.5, hl=(625, 92, 24, 16)))
    # clouds
    for cx, cy, s in [(150, 70, 1.1), (330, 130, 0.8), (760, 230, 0.9), (40, 220, 0.7)]:
        g = ['<g transform="translate(%s %s) scale(%s)">' % (fmt(cx), fmt(cy), fmt(s))]
        for dx, dy, rr in [(0, 0, 30), (35, -14, 36), (72, 0, 28), (36, 12, 30)]:
            g.append('<circle cx="%d" cy="%d" r="%d" fill="#ffffff" opacity="0.92"/>' % (dx, dy, rr))
        g.append('</g>')
        doc.add("".join(g))
    # far hills, then the big hill whose crest carries Nib
    far = " ".join("L%d %s" % (x, fmt(400 + 28 * math.sin(x / 70.0) + 14 * math.sin(x / 23.0)))
                   for x in range(0, 801, 10))
    doc.add('<path d="M0 600 %s L800 600 Z" fill="%s"/>' % (far, lighten(PAL["green"], 0.35)))

    def crest(x):
        return 318 + 0.00062 * (x - 486) ** 2 + 6 * math.sin(x / 40.0)
    big = " ".join("L%d %s" % (x, fmt(crest(x))) for x in range(0, 801, 8))
    doc.add('<path d="M0 600 %s L800 600 Z" fill="%s" stroke="%s" stroke-width="3"/>' % (
        big, doc.linear([(0, "#7ad35a"), (1, "#3f9a3a")]), darken(PAL["green"], 0.5)))
    doc.add('<path d="M0 600 %s L800 600 Z" fill="%s"/>' % (big, doc.radial(
        [(0, "#ffffff", 0.28), (0.6, "#ffffff", 0)], 0.6, 0.0, 0.6)))
    # flowers and tufts on the hill
    for _ in range(70):
        x = r.uniform(0, 800)
        y = r.uniform(crest(x) + 12, 596)
        if r.random() < 0.55:
            c = r.choice(["#ffffff", "#ffe14a", "#ff9ac0", "#ff7a5a"])
            for k in range(5):
                a = math.radians(k * 72)
                doc.add('<circle cx="%s" cy="%s" r="2.6" fill="%s"/>' % (
                    fmt(x + 3.4 * math.cos(a)), fmt(y + 3.4 * math.sin(a)), c))
            doc.add('<circle cx="%s" cy="%s" r="2" fill="#ffb020"/>' % (fmt(x), fmt(y)))
        else:
            doc.add('<path d="M%s %s l-4 -9 M%s %s l0 -11 M%s %s l4 -9" stroke="%s" stroke-width="2" '
                    'stroke-linecap="round"/>' % (fmt(x), fmt(y), fmt(x), fmt(y), fmt(x), fmt(y),
                                                  darken(PAL["green"], 0.3)))
    return doc.svg()


def _nib(doc, cx, feet, lift, squash, arms, blink=False):
    """Nib, cured and happy, facing us: feet at y `feet` - `lift`; `squash` below 1 for a
    crouch; `arms` 0 down to 1 raised high."""
    g = []
    base = feet - lift
    body_h = 70 * squash
    hip = base - 58 * squash
    shoulder = hip - body_h
    head_c = shoulder - 42
    # legs and shoes
    for side in (-1, 1):
        hx = cx + side * 14
        fx = cx + side * (18 + 6 * (1 - squash))
        g.append('<path d="M%s %s L%s %s" stroke="%s" stroke-width="14" stroke-linecap="round"/>' % (
            fmt(hx), fmt(hip), fmt(fx), fmt(base - 8), OUTLINE))
        g.append('<path d="M%s %s L%s %s" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % (
            fmt(hx), fmt(hip), fmt(fx), fmt(base - 8), "#3a5ab8"))
        g.append(shiny(doc, ellipse_path(fx + side * 5, base - 5, 13, 7), PAL["red"], width=2))
    # arms, from the shoulders up toward the sky as `arms` rises
    for side in (-1, 1):
        sx = cx + side * 24
        up = math.radians(20 + 140 * arms)  # the upper arm's angle from hanging down
        ex = sx + side * 26 * math.sin(up)
        ey = shoulder + 8 + 26 * math.cos(up)
        fore = math.radians(30 + 150 * arms)
        hx = ex + side * 22 * math.sin(fore)
        hy = ey + 22 * math.cos(fore)
        d = "M%s %s L%s %s L%s %s" % (fmt(sx), fmt(shoulder + 8), fmt(ex), fmt(ey), fmt(hx), fmt(hy))
        g.append('<path d="%s" fill="none" stroke="%s" stroke-width="13" stroke-linecap="round" '
                 'stroke-linejoin="round"/>' % (d, OUTLINE))
        g.append('<path d="%s" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round" '
                 'stroke-linejoin="round"/>' % (d, PAL["yellow"]))
        g.append(shiny(doc, circle_path(hx, hy, 7.5), SKIN, width=2))
    # the body: a yellow shirt with a green heart on it
    body = rounded_poly([(cx - 27, shoulder), (cx + 27, shoulder), (cx + 24, hip + 6), (cx - 24, hip + 6)], 12)
    g.append(shiny(doc, body, PAL["yellow"], width=2.5, hl=(cx - 8, shoulder + 16, 14, 12)))
    heart = "M%s %s c-6 -8 -16 -2 -10 6 l10 9 l10 -9 c6 -8 -4 -14 -10 -6 Z" % (fmt(cx), fmt(shoulder + 28 * squash))
    g.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (heart, PAL["green"], OUTLINE))
    # the head: ears, face, a tuft of hair, a big smile
    for side in (-1, 1):
        g.append(shiny(doc, ellipse_path(cx + side * 38, head_c + 4, 9, 12), SKIN, width=2))
    g.append(shiny(doc, circle_path(cx, head_c, 38), SKIN, width=2.5, hl=(cx - 12, head_c - 16, 16, 11)))
    tuft = "M%s %s q6 -22 18 -26 q-2 12 6 16 q4 -14 16 -14 q-6 10 0 18 q-20 -8 -40 6 Z" % (
        fmt(cx - 26), fmt(head_c - 24))
    g.append(shiny(doc, tuft, HAIR, width=2))
    for side in (-1, 1):
        ex = cx + side * 14
        if blink:
            g.append('<path d="M%s %s q6 -6 12 0" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (
                fmt(ex - 6), fmt(head_c - 4), OUTLINE))
        else:
            g.append('<ellipse cx="%s" cy="%s" rx="5" ry="7" fill="%s"/>' % (fmt(ex), fmt(head_c - 6), OUTLINE))
            g.append('<circle cx="%s" cy="%s" r="2" fill="#ffffff"/>' % (fmt(ex - 1.5), fmt(head_c - 8.5)))
        g.append('<ellipse cx="%s" cy="%s" rx="7" ry="4.5" fill="#ff8a8a" opacity="0.6"/>' % (
            fmt(cx + side * 24), fmt(head_c + 10)))
    mouth = "M%s %s q20 24 40 0 q-20 8 -40 0 Z" % (fmt(cx - 20), fmt(head_c + 8))
    g.append('<path d="%s" fill="#b8343c" stroke="%s" stroke-width="2.2" stroke-linejoin="round"/>' % (mouth, OUTLINE))
    g.append('<path d="M%s %s q6 6 12 0" fill="#ffffff"/>' % (fmt(cx - 6), fmt(head_c + 11)))
    return "".join(g)


def nib_jump():
    """Eight frames of 200 by 240: crouch, spring, arms up at the top, fall, land.
    Nib's face is near (100, 69) of the frame at the top of the jump, where the strip
    rests at its end: the iris closes on it (screen point 486, 149, the strip at 386, 80)."""
    frames = [(0, 0.82, 0.2), (10, 1.0, 0.6), (34, 1.0, 1.0), (48, 1.0, 1.0), (52, 1.0, 0.95),
              (40, 1.0, 0.8), (18, 1.0, 0.5), (0, 0.9, 0.3)]
    fw, fh = 200, 240
    doc = Doc(fw * len(frames), fh)
    for i, (lift, squash, arms) in enumerate(frames):
        doc.add('<g transform="translate(%d 0)">' % (fw * i))
        # the shadow on the grass stays, smaller the higher Nib is
        s = 1.0 - lift / 90.0
        doc.add('<ellipse cx="100" cy="236" rx="%s" ry="%s" fill="#1c3a1c" opacity="0.3"/>' % (fmt(34 * s), fmt(5 * s)))
        # drawn at three quarters of the office's size, so that the highest jump stays in the frame
        doc.add('<g transform="translate(100 234) scale(0.74) translate(-100 -234)">')
        doc.add(_nib(doc, 100, 234, lift, squash, arms, blink=(i == 5)))
        doc.add('</g>')
        doc.add('</g>')
    return doc.svg()


def _doctor(doc, cx, feet, wave):
    """The doctor in a white coat with a stethoscope and a head mirror, waving (wave
    from -1 to 1 swings the raised hand)."""
    g = []
    hip = feet - 70
    shoulder = hip - 78
    head_c = shoulder - 36
    for side in (-1, 1):
        g.append('<path d="M%s %s L%s %s" stroke="%s" stroke-width="14" stroke-linecap="round"/>' % (
            fmt(cx + side * 13), fmt(hip), fmt(cx + side * 16), fmt(feet - 8), OUTLINE))
        g.append('<path d="M%s %s L%s %s" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % (
            fmt(cx + side * 13), fmt(hip), fmt(cx + side * 16), fmt(feet - 8), "#4a4a66"))
        g.append(shiny(doc, ellipse_path(cx + side * 20, feet - 5, 13, 6), "#5a3a20", width=2))
    # the resting arm
    d = "M%s %s L%s %s" % (fmt(cx - 30), fmt(shoulder + 10), fmt(cx - 36), fmt(hip + 6))
    g.append('<path d="%s" stroke="%s" stroke-width="15" stroke-linecap="round"/>' % (d, OUTLINE))
    g.append('<path d="%s" stroke="#ffffff" stroke-width="11" stroke-linecap="round"/>' % d)
    g.append(shiny(doc, circle_path(cx - 36, hip + 10, 7), SKIN, width=2))
    # the coat
    coat = rounded_poly([(cx - 32, shoulder), (cx + 32, shoulder), (cx + 38, hip + 22), (cx - 38, hip + 22)], 12)
    g.append(shiny(doc, coat, "#f4f8ff", width=2.5, hl=(cx - 10, shoulder + 20, 16, 14)))
    g.append('<path d="M%s %s L%s %s" stroke="%s" stroke-width="1.5"/>' % (
        fmt(cx), fmt(shoulder + 6), fmt(cx), fmt(hip + 20), darken("#f4f8ff", 0.35)))
    g.append('<rect x="%s" y="%s" width="14" height="10" rx="2" fill="none" stroke="%s" stroke-width="1.5"/>' % (
        fmt(cx + 10), fmt(shoulder + 30), darken("#f4f8ff", 0.4)))
    g.append('<path d="M%s %s q-4 34 10 40 q14 -6 10 -40" fill="none" stroke="%s" stroke-width="3"/>' % (
        fmt(cx - 14), fmt(shoulder + 2), "#33405e"))
    g.append(shiny(doc, circle_path(cx - 4, shoulder + 44, 6), "#c0c6d4", width=1.5))
    # the waving arm, raised, its hand swinging
    sx, sy = cx + 30, shoulder + 10
    ex, ey = cx + 52, shoulder - 16
    hx, hy = ex + 10 * wave, ey - 26
    d = "M%s %s L%s %s L%s %s" % (fmt(sx), fmt(sy), fmt(ex), fmt(ey), fmt(hx), fmt(hy))
    g.append('<path d="%s" fill="none" stroke="%s" stroke-width="15" stroke-linecap="round" stroke-linejoin="round"/>' % (
        d, OUTLINE))
    g.append('<path d="%s" fill="none" stroke="#ffffff" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>' % d)
    g.append(shiny(doc, ellipse_path(hx, hy - 4, 8, 10), SKIN, width=2))
    # the head with grey hair, glasses and the head mirror
    g.append(shiny(doc, circle_path(cx, head_c, 30), SKIN, width=2.5, hl=(cx - 10, head_c - 12, 12, 9)))
    hair = "M%s %s q4 -26 30 -26 q26 0 30 26 q-8 -10 -14 -12 q-8 8 -16 0 q-8 8 -16 0 q-8 2 -14 12 Z" % (
        fmt(cx - 30), fmt(head_c - 4))
    g.append(shiny(doc, hair, "#d8dce6", width=2))
    band = "M%s %s q30 -12 60 0" % (fmt(cx - 30), fmt(head_c - 12))
    g.append('<path d="%s" fill="none" stroke="%s" stroke-width="3"/>' % (band, "#33405e"))
    g.append(shiny(doc, circle_path(cx + 4, head_c - 24, 9), "#c8e8ff", width=2, hl=(cx + 1, head_c - 27, 4, 3)))
    for side in (-1, 1):
        g.append('<circle cx="%s" cy="%s" r="8" fill="#ffffff" fill-opacity="0.35" stroke="%s" stroke-width="2"/>' % (
            fmt(cx + side * 12), fmt(head_c + 2), OUTLINE))
        g.append('<circle cx="%s" cy="%s" r="3" fill="%s"/>' % (fmt(cx + side * 12), fmt(head_c + 2), OUTLINE))
    g.append('<path d="M%s %s q12 12 24 0" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>' % (
        fmt(cx - 12), fmt(head_c + 14), OUTLINE))
    return "".join(g)


def doctor_wave():
    """Six frames of 180 by 240: the doctor waves from the slope."""
    fw, fh = 180, 240
    waves = [math.sin(2 * math.pi * i / 6) for i in range(6)]
    doc = Doc(fw * len(waves), fh)
    for i, wv in enumerate(waves):
        doc.add('<g transform="translate(%d 0)">' % (fw * i))
        doc.add('<ellipse cx="86" cy="234" rx="40" ry="6" fill="#1c3a1c" opacity="0.3"/>')
        doc.add(_doctor(doc, 86, 234, wv))
        doc.add('</g>')
    return doc.svg()


def balloons():
    """Six frames of 160 by 320: five balloons on strings that meet at a bow, bobbing and
    swaying in the breeze."""
    fw, fh = 160, 320
    colours = [PAL["red"], PAL["yellow"], PAL["blue"], PAL["pink"], PAL["green"]]
    # the top one low enough that its bob never takes it past the frame's top edge
    places = [(50, 74), (104, 68), (78, 42), (34, 124), (116, 120)]
    doc = Doc(fw * 6, fh)
    for i in range(6):
        t = 2 * math.pi * i / 6
        doc.add('<g transform="translate(%d 0)">' % (fw * i))
        knot = (80 + 4 * math.sin(t), 250)
        for k, ((bx, by), c) in enumerate(zip(places, colours)):
            x = bx + 5 * math.sin(t + k)
            y = by + 5 * math.cos(t + k * 1.3)
            doc.add('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="1.6"/>' % (
                fmt(x), fmt(y + 34), fmt((x + knot[0]) / 2 + 8 * math.sin(t + k)), fmt((y + knot[1]) / 2),
                fmt(knot[0]), fmt(knot[1]), "#5a5a70"))
            body = "M%s %s c-24 0 -26 -30 -26 -36 c0 -18 12 -30 26 -30 c14 0 26 12 26 30 c0 6 -2 36 -26 36 Z" % (
                fmt(x), fmt(y + 32))
            doc.add(shiny(doc, body, c, width=2, hl=(x - 9, y - 12, 8, 12)))
            doc.add('<path d="M%s %s l-5 7 h10 Z" fill="%s" stroke="%s" stroke-width="1.5"/>' % (
                fmt(x), fmt(y + 31), darken(c, 0.2), OUTLINE))
        # the bow and the string down to the grass
        doc.add('<path d="M%s %s q-12 -8 -10 6 Z M%s %s q12 -8 10 6 Z" fill="%s" stroke="%s" stroke-width="1.5"/>' % (
            fmt(knot[0]), fmt(knot[1]), fmt(knot[0]), fmt(knot[1]), PAL["purple"], OUTLINE))
        doc.add('<path d="M%s %s q%s 30 0 64" fill="none" stroke="#5a5a70" stroke-width="1.6"/>' % (
            fmt(knot[0]), fmt(knot[1]), fmt(10 * math.sin(t))))
        doc.add('</g>')
    return doc.svg()


def mask():
    """The iris: the screen in black (a black only just above pure black, which a masked
    picture would take for see-through) with a round hole in the middle, soft at its rim."""
    doc = Doc(800, 600)
    hole = doc.radial([(0, "#010101", 0), (0.86, "#010101", 0), (1, "#010101", 1)], 0.5, 0.5, 0.5)
    doc.add('<path d="M0 0 H800 V600 H0 Z %s" fill="#010101" fill-rule="evenodd"/>' % circle_path(400, 300, 250))
    doc.add('<circle cx="400" cy="300" r="251" fill="%s"/>' % hole)
    return doc.svg()


def game_end_dialog():
    """The final dialog's card: the congratulation card with Nib, cured, jumping for joy
    between two balloons in its lower half, under the text and above the OK button."""
    import screens
    w, h = 540, 560
    # the band holds the title (its top at y 80 on the screen, 60 in the card) down to
    # just above the body text
    body = screens.congrats_dialog(w, h, 118)
    doc = Doc(w, h)
    doc.add(body[body.index(">") + 1:body.rindex("</svg>")])
    doc.add('<ellipse cx="270" cy="430" rx="120" ry="16" fill="%s"/>' % doc.radial(
        [(0, "#3fbf4f", 0.55), (1, "#3fbf4f", 0)], 0.5, 0.5, 0.5))
    doc.add('<g transform="translate(270 432) scale(0.62) translate(-270 -432)">%s</g>' % _nib(
        doc, 270, 432, 30, 1.0, 1.0))
    for bx, c, tilt in [(150, PAL["red"], -8), (390, PAL["blue"], 8)]:
        b = "M%d 318 c-24 0 -26 -30 -26 -36 c0 -18 12 -30 26 -30 c14 0 26 12 26 30 c0 6 -2 36 -26 36 Z" % bx
        doc.add('<g transform="rotate(%d %d 300)">' % (tilt, bx))
        doc.add('<path d="M%d 318 q8 30 -4 60" fill="none" stroke="#5a5a70" stroke-width="1.6"/>' % bx)
        doc.add(shiny(doc, b, c, width=2, hl=(bx - 9, 274, 8, 12)))
        doc.add('</g>')
    # the stars stand beside the balloons, clear of the text above them
    for sx, sy in [(80, 300), (462, 292), (110, 400), (430, 390)]:
        doc.add('<path d="%s" fill="#ffd23f" stroke="%s" stroke-width="1.5"/>' % (
            rounded_poly(star_points(sx, sy, 10, 4.5, 5), 1.2), OUTLINE))
    return doc.svg()


def pictures():
    return [(G + "dialogs/GameEndDialog.png", game_end_dialog), (G + "office/bill.png", bill), (G + "office/line.png", bill_line),
            (G + "outro/finale_bg_hill.jpg", hill), (G + "outro/nib_jump.png", nib_jump),
            (G + "outro/balloons.png", balloons), (G + "outro/doctor_wave.png", doctor_wave),
            (G + "outro/mask.png", mask)]
