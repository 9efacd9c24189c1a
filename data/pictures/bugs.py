"""The four bug species and their animation strips (48 by 48 frames).

Vadoviraza: a green knobbly blob that slowly swells until it bursts into gunk.
Razovuru: a yellow striped buzzer that fidgets and bobs.
Rodovadi: a blue horned beetle that shakes with rage when matched.
Zadovav: a pink fuzzball that holds hands with the Zadovavs beside it.
"""
import math

from svgkit import OUTLINE, PAL, Doc, circle_path, darken, ellipse_path, fmt, lighten, shiny

SPECIES = ["vadoviraza", "razovuru", "rodovadi", "zadovavs"]
COLOUR = {"vadoviraza": "#56c840", "razovuru": "#ffcf2e", "rodovadi": "#3f86e8", "zadovavs": "#f56fb8"}
G = "graphics/GameScreen/Bugs/"

# Razovuru bobbing by fidget frame; the game draws its blink with the same offsets.
RAZ_BOB = [1, -1, -2, -4, -2, -1]


def eye(doc, x, y, rx, ry, lid=0.0, look=(0.0, 0.0), body="#fff", angry=0.0, worried=0.0):
    """An eye: white, pupil, sparkle; lid 0 open .. 1 shut (lid in body colour)."""
    g = []
    g.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#fdfdff" stroke="%s" stroke-width="1.4"/>' % (
        fmt(x), fmt(y), fmt(rx), fmt(ry), OUTLINE))
    px, py = x + look[0] * rx * 0.35, y + look[1] * ry * 0.3 + ry * 0.1
    g.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (
        fmt(px), fmt(py), fmt(rx * 0.55), fmt(ry * 0.6), "#1d1d33"))
    g.append('<circle cx="%s" cy="%s" r="%s" fill="#fff"/>' % (fmt(px - rx * 0.2), fmt(py - ry * 0.25),
                                                              fmt(rx * 0.22)))
    if lid > 0:
        cp = doc.clip('<path d="%s"/>' % ellipse_path(x, y, rx, ry))
        top = y - ry - 0.5
        h = (2 * ry + 1) * lid
        g.append('<g clip-path="%s"><rect x="%s" y="%s" width="%s" height="%s" fill="%s"/></g>' % (
            cp, fmt(x - rx - 1), fmt(top), fmt(2 * rx + 2), fmt(h), body))
        ly = top + h
        if lid >= 0.95:
            g.append('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="1.5" '
                     'stroke-linecap="round"/>' % (fmt(x - rx), fmt(y), fmt(x), fmt(y + ry * 0.6), fmt(x + rx),
                                                   fmt(y), OUTLINE))
        else:
            g.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="1.3"/>' % (
                fmt(x - rx * 0.95), fmt(ly), fmt(x + rx * 0.95), fmt(ly), OUTLINE))
        g.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="1.4"/>' % (
            fmt(x), fmt(y), fmt(rx), fmt(ry), OUTLINE))
    if angry > 0:
        g.append('<path d="M%s %s L%s %s" stroke="%s" stroke-width="2.4" stroke-linecap="round"/>' % (
            fmt(x - rx * 1.1), fmt(y - ry - 2 - 2 * angry), fmt(x + rx * 1.1), fmt(y - ry + 1), OUTLINE))
    if worried > 0:
        g.append('<path d="M%s %s L%s %s" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % (
            fmt(x - rx * 1.0), fmt(y - ry), fmt(x + rx * 1.0), fmt(y - ry - 1 - 2.5 * worried), OUTLINE))
    return "".join(g)


def mirror_eyebrow(s):
    return s


def face(doc, cx, cy, sp, body, lid=0.0, mood="happy", look=(0, 0), k=1.0, agit=0.0):
    """Two eyes and a mouth centred at (cx, cy)."""
    g = []
    ex = 5.6 * k
    rx, ry = 4.2 * k, 5.0 * k
    if mood == "angry":
        g.append(eye(doc, cx - ex, cy, rx, ry, lid, look, body, angry=agit))
        e2 = eye(doc, cx + ex, cy, rx, ry, lid, look, body, angry=agit)
        # mirror the right eyebrow about the eye centre
        g.append('<g transform="translate(%s 0) scale(-1 1) translate(%s 0)">%s</g>' % (
            fmt(cx + ex), fmt(-(cx + ex)), e2))
        g.append('<path d="M%s %s Q%s %s %s %s" fill="%s" stroke="%s" stroke-width="1.4"/>' % (
            fmt(cx - 4 * k), fmt(cy + 9 * k), fmt(cx), fmt(cy + 6 * k), fmt(cx + 4 * k), fmt(cy + 9 * k),
            "#7a1f2a", OUTLINE))
    elif mood == "worried":
        g.append(eye(doc, cx - ex, cy, rx, ry, lid, look, body, worried=agit))
        e2 = eye(doc, cx + ex, cy, rx, ry, lid, look, body, worried=agit)
        g.append('<g transform="translate(%s 0) scale(-1 1) translate(%s 0)">%s</g>' % (
            fmt(cx + ex), fmt(-(cx + ex)), e2))
        g.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#7a1f2a" stroke="%s" stroke-width="1.3"/>' % (
            fmt(cx), fmt(cy + 8.5 * k), fmt(2.6 * k), fmt(2.2 * k + agit), OUTLINE))
    else:
        g.append(eye(doc, cx - ex, cy, rx, ry, lid, look, body))
        g.append(eye(doc, cx + ex, cy, rx, ry, lid, look, body))
        g.append('<path d="M%s %s Q%s %s %s %s" fill="%s" stroke="%s" stroke-width="1.4" '
                 'stroke-linejoin="round"/>' % (fmt(cx - 5 * k), fmt(cy + 6.5 * k), fmt(cx), fmt(cy + 13 * k),
                                                fmt(cx + 5 * k), fmt(cy + 6.5 * k), "#8a2238", OUTLINE))
        g.append('<path d="M%s %s Q%s %s %s %s" fill="#ff8aa0" stroke="none"/>' % (
            fmt(cx - 2.6 * k), fmt(cy + 10 * k), fmt(cx), fmt(cy + 12.4 * k), fmt(cx + 2.6 * k), fmt(cy + 10 * k)))
    # rosy cheeks
    for sx in (-1, 1):
        g.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ff6f8f" opacity="%s"/>' % (
            fmt(cx + sx * 10 * k), fmt(cy + 6 * k), fmt(2.6 * k), fmt(1.6 * k), "0.55"))
    return "".join(g)


# ---- the species -----------------------------------------------------------

def vadoviraza(doc, swell=0.0, lid=0.0, shock=0, phase=0.0):
    col = COLOUR["vadoviraza"] if not shock else "#d8fff0"
    col = lighten(col, 0.0) if swell < 0.5 else mix_y(col, swell)
    r = 14.0 + 5.5 * swell
    g = []
    for i in range(8):
        a = math.radians(i * 45 + 22.5 + phase * 8)
        kx, ky = 24 + (r + 1.5) * math.cos(a), 24 + (r + 1.5) * math.sin(a)
        g.append(shiny(doc, circle_path(kx, ky, 3.4 - swell * 0.8), lighten(col, 0.1), width=1.5))
    g.append(shiny(doc, circle_path(24, 24, r), col, hl=(24 - r * 0.4, 24 - r * 0.5, r * 0.55, r * 0.35),
                   width=2.0))
    for sx, sy, sr in [(-0.55, 0.45, 0.16), (0.6, 0.35, 0.12), (0.1, 0.72, 0.1)]:
        g.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.7"/>' % (
            fmt(24 + sx * r), fmt(24 + sy * r), fmt(sr * r), darken(col, 0.3)))
    mood = "happy" if swell < 0.55 else "worried"
    g.append(face(doc, 24, 21 - swell * 1.5, "v", col, lid, mood, k=1.0 + swell * 0.25,
                  agit=max(0.0, swell - 0.5) * 2))
    if swell > 0.8:  # sweat drop as it is about to burst
        g.append('<path d="M37 9 q3 5 0 7 q-3 -2 0 -7 Z" fill="#a8e8ff" stroke="%s" stroke-width="1"/>' % OUTLINE)
    return "".join(g)


def mix_y(col, t):
    from svgkit import mix
    return mix(col, "#c8e040", (t - 0.5) * 1.2)


def razovuru(doc, bob=0, lid=0.0, wing=0.0, ant=0.0, shock=0, eyes=True):
    col = COLOUR["razovuru"] if not shock else "#fffbe0"
    g = ['<g transform="translate(0 %s)">' % fmt(bob)]
    # wings behind the body
    for sx in (-1, 1):
        ang = sx * (20 + 25 * wing)
        g.append('<ellipse cx="%s" cy="11" rx="6" ry="9" transform="rotate(%s %s 17)" fill="#e8f6ff" '
                 'fill-opacity="0.85" stroke="%s" stroke-width="1.3"/>' % (fmt(24 + sx * 9), fmt(ang),
                                                                           fmt(24 + sx * 5), OUTLINE))
    # antennae
    for sx in (-1, 1):
        tipx = 24 + sx * (9 + 2 * ant)
        tipy = 4 - ant
        g.append('<path d="M%s 14 Q%s 6 %s %s" fill="none" stroke="%s" stroke-width="1.8" stroke-linecap="round"/>'
                 % (fmt(24 + sx * 3), fmt(24 + sx * 4), fmt(tipx), fmt(tipy), OUTLINE))
        g.append('<circle cx="%s" cy="%s" r="2.2" fill="#ff7a30" stroke="%s" stroke-width="1"/>' % (
            fmt(tipx), fmt(tipy), OUTLINE))
    body = ellipse_path(24, 27, 15, 14)
    g.append(shiny(doc, body, col, hl=(18, 19, 8, 5), width=2.0))
    cp = doc.clip('<path d="%s"/>' % body)
    g.append('<g clip-path="%s"><path d="M6 34 Q24 29 42 34 L42 37.5 Q24 33 6 37.5 Z M8 40 Q24 36 40 40 L40 44 '
             'Q24 40 8 44 Z" fill="%s" opacity="0.85"/></g>' % (cp, "#5a3a10"))
    g.append('<path d="%s" fill="none" stroke="%s" stroke-width="2"/>' % (body, OUTLINE))
    if eyes:
        g.append(face(doc, 24, 23, "r", col, lid, "happy", k=0.9))
    g.append("</g>")
    return "".join(g)


def razovuru_lids(doc, lid):
    """Only the eyelids, drawn by the game over a fidget frame."""
    g = []
    k = 0.9
    for sx in (-1, 1):
        x, y = 24 + sx * 5.6 * k, 23
        rx, ry = 4.2 * k + 0.4, 5.0 * k + 0.4
        cp = doc.clip('<path d="%s"/>' % ellipse_path(x, y, rx, ry))
        h = (2 * ry) * lid
        g.append('<g clip-path="%s"><rect x="%s" y="%s" width="%s" height="%s" fill="%s"/></g>' % (
            cp, fmt(x - rx), fmt(y - ry), fmt(2 * rx), fmt(h), COLOUR["razovuru"]))
        if lid >= 0.95:
            g.append('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="1.5"/>' % (
                fmt(x - rx + 0.4), fmt(y), fmt(x), fmt(y + ry * 0.6), fmt(x + rx - 0.4), fmt(y), OUTLINE))
        else:
            g.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="1.3"/>' % (
                fmt(x - rx * 0.9), fmt(y - ry + h), fmt(x + rx * 0.9), fmt(y - ry + h), OUTLINE))
        g.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="1.4"/>' % (
            fmt(x), fmt(y), fmt(rx - 0.4), fmt(ry - 0.4), OUTLINE))
    return "".join(g)


def rodovadi(doc, lid=0.0, agit=0.0, tilt=0.0, dx=0.0, shock=0, steam=-1):
    col = COLOUR["rodovadi"] if not shock else "#e0f4ff"
    if agit > 0:
        col = mix_red(col, agit * 0.45)
    g = ['<g transform="translate(%s 0) rotate(%s 24 28)">' % (fmt(dx), fmt(tilt))]
    # little legs
    for sx in (-1, 1):
        for j, ly in enumerate((30, 37)):
            g.append('<path d="M%s %s l%s %s" stroke="%s" stroke-width="2.4" stroke-linecap="round"/>' % (
                fmt(24 + sx * 13), ly, fmt(sx * 5), fmt(2 + j), OUTLINE))
    # horns
    for sx in (-1, 1):
        g.append('<path d="M%s 14 Q%s 4 %s 3 Q%s 9 %s 15 Z" fill="#fff0c8" stroke="%s" stroke-width="1.4" '
                 'stroke-linejoin="round"/>' % (fmt(24 + sx * 6), fmt(24 + sx * 8), fmt(24 + sx * 13),
                                                fmt(24 + sx * 11), fmt(24 + sx * 11), OUTLINE))
    shell = "M7 30 C7 16 15 11 24 11 C33 11 41 16 41 30 C41 39 34 44 24 44 C14 44 7 39 7 30 Z"
    g.append(shiny(doc, shell, col, hl=(16, 18, 8, 5), width=2.0))
    g.append('<path d="M24 12 V44" stroke="%s" stroke-width="1.4" opacity="0.7"/>' % darken(col, 0.6))
    for sx, sy in [(-9, 36), (9, 36), (-12, 26), (12, 26)]:
        g.append('<circle cx="%s" cy="%s" r="2" fill="%s" opacity="0.8"/>' % (
            fmt(24 + sx), sy, lighten(col, 0.45)))
    mood = "angry" if agit > 0 else "happy"
    g.append(face(doc, 24, 26, "b", col, lid, mood, k=0.9, agit=1.0 if agit else 0))
    g.append("</g>")
    if steam >= 0:
        for i, sx in enumerate((-1, 1)):
            ph = (steam + i * 0.5) % 1.0
            y = 10 - ph * 8
            g.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="%s" stroke="%s" stroke-width="0.8"/>' % (
                fmt(24 + sx * (15 + ph * 4)), fmt(y), fmt(2 + ph * 2), fmt(0.9 - ph * 0.6), "#9aa8c0"))
    return "".join(g)


def mix_red(col, t):
    from svgkit import mix
    return mix(col, "#e04060", t)


def zadovav(doc, lid=0.0, arm_l=0.0, arm_r=0.0, shock=0, look=(0, 0)):
    col = COLOUR["zadovavs"] if not shock else "#ffe8f6"
    g = []
    # arms reaching out to the sides (1 = touching the cell edge to hold a neighbour's hand)
    for sx, ext in ((-1, arm_l), (1, arm_r)):
        x0 = 24 + sx * 12
        x1 = 24 + sx * (15 + 8.5 * ext)
        y1 = 30 - 2 * ext
        g.append('<path d="M%s 31 Q%s %s %s %s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
                 % (fmt(x0), fmt((x0 + x1) / 2), fmt(34 - 2 * ext), fmt(x1), fmt(y1), OUTLINE))
        g.append('<path d="M%s 31 Q%s %s %s %s" fill="none" stroke="%s" stroke-width="2.6" stroke-linecap="round"/>'
                 % (fmt(x0), fmt((x0 + x1) / 2), fmt(34 - 2 * ext), fmt(x1), fmt(y1), lighten(col, 0.1)))
        g.append(shiny(doc, circle_path(x1, y1, 3.2), "#ffffff", width=1.4))
    # fuzzy round body: a scalloped outline
    pts = []
    n = 18
    for i in range(n):
        a = math.radians(i * 360.0 / n)
        r = 15.5 if i % 2 == 0 else 14
        pts.append((24 + r * math.cos(a), 26 + r * 0.95 * math.sin(a)))
    d = "M" + " ".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts[:1])
    for i in range(1, n + 1):
        x, y = pts[i % n]
        px, py = pts[(i - 1) % n]
        mx, my = (x + px) / 2, (y + py) / 2
        ox, oy = (mx - 24) * 0.12, (my - 26) * 0.12
        d += " Q%s %s %s %s" % (fmt(mx + ox), fmt(my + oy), fmt(x), fmt(y))
    d += " Z"
    # tuft on top
    g.append('<path d="M21 12 Q22 5 25 9 Q27 4 28 11" fill="%s" stroke="%s" stroke-width="1.4"/>' % (
        darken(col, 0.1), OUTLINE))
    g.append(shiny(doc, d, col, hl=(17, 18, 8, 5), width=2.0))
    g.append(face(doc, 24, 24, "z", col, lid, "happy", look=look, k=0.95))
    return "".join(g)


def calm(doc, sp):
    """The bug as drawn on the gem strip (still, eyes open)."""
    if sp == "vadoviraza":
        return vadoviraza(doc)
    if sp == "razovuru":
        return razovuru(doc)
    if sp == "rodovadi":
        return rodovadi(doc)
    return zadovav(doc)


def strip(frames):
    doc = Doc(48 * len(frames), 48)
    for i, f in enumerate(frames):
        doc.add('<g transform="translate(%d 0)">%s</g>' % (48 * i, f(doc)))
    return doc.svg()


def bolts(doc, phase):
    """Electric zigzags around a shocked bug."""
    g = []
    import random
    rnd = random.Random(17 + phase)
    for i in range(3):
        a = rnd.uniform(0, 2 * math.pi)
        x, y = 24 + 18 * math.cos(a), 24 + 18 * math.sin(a)
        d = "M%s %s" % (fmt(x), fmt(y))
        for _ in range(3):
            x += rnd.uniform(-6, 6)
            y += rnd.uniform(-6, 6)
            x = min(46, max(2, x))
            y = min(46, max(2, y))
            d += " L%s %s" % (fmt(x), fmt(y))
        g.append('<path d="%s" fill="none" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (d, "#2a3aa0"))
        g.append('<path d="%s" fill="none" stroke="#fffac0" stroke-width="1.4" stroke-linejoin="round"/>' % d)
    return "".join(g)


def shocked(doc, sp, i):
    bright = i % 2 == 1
    if sp == "vadoviraza":
        b = vadoviraza(doc, shock=bright, lid=0 if not bright else 0.0)
    elif sp == "razovuru":
        b = razovuru(doc, shock=bright, bob=-2 if bright else 0)
    elif sp == "rodovadi":
        b = rodovadi(doc, shock=bright, tilt=-6 if i == 1 else (6 if i == 3 else 0))
    else:
        b = zadovav(doc, shock=bright)
    g = b
    if bright:
        # an x-ray flash: a pale glow over the bug with its hair standing up
        g += '<circle cx="24" cy="25" r="19" fill="#d8f4ff" opacity="0.35"/>'
    return g + bolts(doc, i)


ZJOIN = 6


def ease(t):
    return 0.5 - 0.5 * math.cos(math.pi * t)


def pictures():
    out = []

    def add(name, frames):
        out.append((G + name + ".png", lambda fr=frames: strip(fr)))

    add("vadoviraza_inflate", [lambda d, i=i: vadoviraza(d, swell=i / 7.0, phase=i) for i in range(8)])
    add("razovuru_fidget", [lambda d, i=i: razovuru(d, bob=RAZ_BOB[i], wing=(i % 2), ant=math.sin(i * math.pi / 3))
                            for i in range(6)])
    add("rodovadi_agitated", [lambda d, i=i: rodovadi(d, agit=1.0, tilt=[-7, 5, -4, 8, -6, 4, -8, 6][i],
                                                      dx=[-1.5, 1.5, -1, 1.5, -1.5, 1, -1.5, 1.5][i], steam=i / 8.0)
                              for i in range(8)])
    lids = [0.5, 1.0, 0.5]
    out.append((G + "razovuru_blink.png",
                lambda: strip([lambda d, l=l: razovuru_lids(d, l) for l in lids])))
    add("zadovavs_blink", [lambda d, l=l: zadovav(d, lid=l) for l in lids])
    add("rodovadi_blink", [lambda d, l=l: rodovadi(d, lid=l) for l in lids])
    steps = [ease(i / (ZJOIN - 1.0)) for i in range(ZJOIN)]
    add("zadovavs_join_LT", [lambda d, t=t: zadovav(d, arm_l=t, look=(-t, 0)) for t in steps])
    add("zadovavs_join_RT", [lambda d, t=t: zadovav(d, arm_r=t, look=(t, 0)) for t in steps])
    add("zadovavs_join_middle", [lambda d, t=t: zadovav(d, arm_l=t, arm_r=t) for t in steps])
    add("zadovavs_join_both_LT", [lambda d, t=t: zadovav(d, arm_l=t, arm_r=1.0, look=(-t, 0)) for t in steps])
    add("zadovavs_join_both_RT", [lambda d, t=t: zadovav(d, arm_l=1.0, arm_r=t, look=(t, 0)) for t in steps])
    add("zadovavs_blink_LT", [lambda d, l=l: zadovav(d, lid=l, arm_l=1.0) for l in lids])
    add("zadovavs_blink_RT", [lambda d, l=l: zadovav(d, lid=l, arm_r=1.0) for l in lids])
    for sp in ["razovuru", "vadoviraza", "rodovadi", "zadovavs"]:
        add(sp + "_shock", [lambda d, i=i, sp=sp: shocked(d, sp, i) for i in range(4)])
    return out
