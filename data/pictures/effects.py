"""Effect pictures: the particle images of the particle table, score popups and
the big texts of level play. Many effects are drawn additively or tinted, so
their pictures are light and soft; their outlines are light too."""
import math
import random

from svgkit import (OUTLINE, PAL, Doc, circle_path, darken, ellipse_path, fmt, lighten, rounded_poly, shiny,
                    star_points, text)

P = "graphics/Particles/"
GS = "graphics/GameScreen/"


def radial_glow(size, colour="#ffffff", core=0.9, falloff=(0, 0.35, 1)):
    doc = Doc(size, size)
    c = size / 2
    doc.add('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(c), fmt(c), fmt(c), doc.radial(
        [(falloff[0], colour, core), (falloff[1], colour, core * 0.45), (falloff[2], colour, 0)], 0.5, 0.5, 0.5)))
    return doc.svg()


def ring(size, width, colour="#ffffff", soft=2.0, alpha=1.0):
    doc = Doc(size, size)
    c = size / 2
    r = c - width - soft * 2
    doc.add('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s" opacity="%s" filter="%s"/>' % (
        fmt(c), fmt(c), fmt(r), colour, fmt(width), fmt(alpha), doc.blur(soft)))
    doc.add('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#ffffff" stroke-width="%s" opacity="%s"/>' % (
        fmt(c), fmt(c), fmt(r), fmt(width * 0.35), fmt(alpha * 0.8)))
    return doc.svg()


def star(size, points=4, inner=0.22, colour="#ffffff", glow=True):
    doc = Doc(size, size)
    c = size / 2
    if glow:
        doc.add('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(c), fmt(c), fmt(c * 0.6), doc.radial(
            [(0, colour, 0.7), (1, colour, 0)], 0.5, 0.5, 0.5)))
    doc.add('<path d="%s" fill="%s"/>' % (rounded_poly(star_points(c, c, c * 0.95, c * inner, points), c * 0.04),
                                          colour))
    doc.add('<circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>' % (fmt(c), fmt(c), fmt(c * 0.12)))
    return doc.svg()


def spark(kind):
    doc = Doc(16, 16)
    if kind == 0:
        doc.add('<circle cx="8" cy="8" r="7" fill="%s"/>' % doc.radial([(0, "#ffffff", 1), (0.4, "#fff4a0", 0.9),
                                                                          (1, "#ffb020", 0)], 0.5, 0.5, 0.5))
    elif kind == 1:
        doc.add('<path d="%s" fill="#fff8c0"/>' % rounded_poly(star_points(8, 8, 7.5, 2, 4), 0.5))
    elif kind == 2:
        doc.add('<ellipse cx="8" cy="8" rx="7.5" ry="2.5" fill="%s"/>' % doc.radial(
            [(0, "#ffffff", 1), (1, "#ffe070", 0)], 0.5, 0.5, 0.5))
    else:
        doc.add('<path d="%s" fill="#ffffff" opacity="0.95"/>' % rounded_poly(star_points(8, 8, 7, 3, 5), 0.6))
    return doc.svg()


def shard(seed):
    r = random.Random(seed)
    doc = Doc(16, 16)
    pts = [(8 + 7 * math.cos(a) * r.uniform(0.5, 1), 8 + 7 * math.sin(a) * r.uniform(0.5, 1))
           for a in sorted(r.uniform(0, 2 * math.pi) for _ in range(4))]
    d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts) + " Z"
    doc.add('<path d="%s" fill="#f4f8ff" stroke="#a8b4cc" stroke-width="1"/>' % d)
    doc.add('<path d="M%s %s L%s %s" stroke="#ffffff" stroke-width="1.2"/>' % (
        fmt(pts[0][0]), fmt(pts[0][1]), fmt(pts[1][0]), fmt(pts[1][1])))
    return doc.svg()


def lock_shard(seed):
    r = random.Random(seed)
    doc = Doc(20, 20)
    pts = [(10 + 9 * math.cos(a) * r.uniform(0.45, 1), 10 + 9 * math.sin(a) * r.uniform(0.45, 1))
           for a in sorted(r.uniform(0, 2 * math.pi) for _ in range(5))]
    d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts) + " Z"
    doc.add(shiny(doc, d, "#9a6a3c", width=1.4))
    return doc.svg()


def dust():
    doc = Doc(32, 32)
    for cx, cy, rr in [(13, 17, 8), (20, 14, 7), (18, 21, 7)]:
        doc.add('<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (cx, cy, rr, doc.radial(
            [(0, "#f4ecdc", 0.8), (1, "#e0d4c0", 0)], 0.5, 0.5, 0.5)))
    return doc.svg()


def burst_strip(colour, frames=8, size=96, seed=1, drops=False, crust=False):
    """A burst that grows and fades over the frames: ring, splashes, bits."""
    doc = Doc(size * frames, size)
    r = random.Random(seed)
    bits = [(r.uniform(0, 2 * math.pi), r.uniform(0.6, 1.0), r.uniform(2.5, 5)) for _ in range(11)]
    c = size / 2
    for f in range(frames):
        t = (f + 1) / frames
        g = ['<g transform="translate(%d 0)">' % (size * f)]
        fade = max(0.15, 1 - t ** 1.5)  # the last frame still shows its dying bits
        rr = 10 + 30 * t ** 0.6
        g.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s" opacity="%s"/>' % (
            fmt(c), fmt(c), fmt(rr), lighten(colour, 0.4), fmt(6 * (1 - t) + 1), fmt(fade)))
        if f < 3:
            g.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(c), fmt(c), fmt(14 + 6 * f), doc.radial(
                [(0, "#ffffff", 0.9 * (1 - f / 3)), (1, colour, 0)], 0.5, 0.5, 0.5)))
        for a, sp, br in bits:
            d = (8 + 36 * sp * t ** 0.7)
            x, y = c + d * math.cos(a), c + d * math.sin(a) + (10 * t * t if drops else 0)
            rad = br * (1 - 0.6 * t)
            if crust:
                pts = [(x + rad * math.cos(a + k * 2.1), y + rad * math.sin(a + k * 2.1)) for k in range(3)]
                g.append('<path d="M%s %s L%s %s L%s %s Z" fill="%s" stroke="%s" stroke-width="0.8" opacity="%s"/>' % (
                    fmt(pts[0][0]), fmt(pts[0][1]), fmt(pts[1][0]), fmt(pts[1][1]), fmt(pts[2][0]), fmt(pts[2][1]),
                    colour, darken(colour, 0.5), fmt(min(1, fade * 1.4))))
            else:
                g.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="0.8" opacity="%s"/>' % (
                    fmt(x), fmt(y), fmt(rad), colour, darken(colour, 0.5), fmt(min(1, fade * 1.4))))
        g.append("</g>")
        doc.add("".join(g))
    return doc.svg()


def gunk_blob():
    doc = Doc(48 * 8, 48)
    for f in range(8):
        ph = f / 8 * 2 * math.pi
        sx = 1 + 0.15 * math.sin(ph)
        sy = 1 - 0.15 * math.sin(ph)
        g = '<g transform="translate(%d 0) translate(24 24) scale(%s %s) translate(-24 -24)">' % (48 * f, fmt(sx), fmt(sy))
        blob = "M24 8 C34 8 40 16 39 25 C38 34 31 40 23 39 C14 38 8 32 9 23 C10 14 15 8 24 8 Z"
        g += shiny(doc, blob, PAL["slime"], hl=(19, 16, 7, 4), width=1.6, outline=darken(PAL["slime"], 0.7))
        g += '<circle cx="29" cy="27" r="2.5" fill="%s"/>' % lighten(PAL["slime"], 0.4)
        doc.add(g + "</g>")
    return doc.svg()


def charge_head():
    """Head of a charge particle, tinted by the game: a white star pulsing over 4 frames."""
    doc = Doc(32 * 4, 32)
    for f in range(4):
        s = [0.7, 0.85, 1.0, 0.9][f]
        g = '<g transform="translate(%d 0)">' % (32 * f)
        g += '<circle cx="16" cy="16" r="15" fill="%s"/>' % doc.radial([(0, "#ffffff", 0.95), (0.4, "#ffffff", 0.5),
                                                                         (1, "#ffffff", 0)], 0.5, 0.5, 0.5)
        g += '<path d="%s" fill="#ffffff"/>' % rounded_poly(star_points(16, 16, 15 * s, 3, 4, -90 + f * 12), 0.6)
        doc.add(g + "</g>")
    return doc.svg()


def dropper_nozzle():
    doc = Doc(16, 24)
    doc.add('<path d="M3 0 H13 V12 L8 22 L3 12 Z" fill="#e8f4ff" stroke="%s" stroke-width="1.5" '
            'stroke-linejoin="round"/>' % OUTLINE)
    doc.add('<rect x="5" y="2" width="6" height="9" fill="#ffb020"/>')
    return doc.svg()


def oil_stream():
    doc = Doc(8, 48)
    doc.add('<rect x="2" y="0" width="4" height="48" rx="2" fill="%s"/>' % doc.linear(
        [(0, "#ffcf40"), (1, "#ff9a20", 0.6)]))
    doc.add('<rect x="3" y="0" width="1.2" height="48" fill="#fff" opacity="0.6"/>')
    return doc.svg()


def oil_drop():
    doc = Doc(16, 20)
    doc.add(shiny(doc, "M8 1 C11 7 14 10 14 13 A6 6 0 0 1 2 13 C2 10 5 7 8 1 Z", "#ffb020", hl=(6, 12, 2, 3),
                  width=1.4))
    return doc.svg()


def zapper_bolt():
    doc = Doc(32 * 4, 128)
    for f in range(4):
        r = random.Random(700 + f)
        x = 16.0
        pts = [(x, 0)]
        for k in range(1, 9):
            x = 16 + r.uniform(-9, 9)
            pts.append((x, k * 16))
        pts[-1] = (16, 128)
        d = "M" + " L".join("%s %s" % (fmt(px + 32 * f), fmt(py)) for px, py in pts)
        doc.add('<path d="%s" fill="none" stroke="#60b0ff" stroke-width="6" stroke-linejoin="round" opacity="0.6" '
                'filter="%s"/>' % (d, doc.blur(1.5)))
        doc.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="2.2" stroke-linejoin="round"/>' % d)
    return doc.svg()


def leech_frame(doc, stretch, bite=0.0):
    g = ['<g transform="translate(24 24) scale(%s %s) translate(-24 -24)">' % (fmt(stretch), fmt(1 / stretch))]
    body = "M8 26 C7 16 18 12 26 14 C36 16 42 22 40 30 C38 37 26 38 18 36 C12 35 8 32 8 26 Z"
    g.append(shiny(doc, body, "#6a4a8a", hl=(20, 18, 8, 4), width=2.0))
    for k in range(4):
        g.append('<path d="M%d %d q4 5 0 11" fill="none" stroke="%s" stroke-width="1.2" opacity="0.7"/>' % (
            15 + 6 * k, 15 + (k % 2), darken("#6a4a8a", 0.5)))
    g.append('<circle cx="35" cy="21" r="3.5" fill="#fff" stroke="%s" stroke-width="1.2"/><circle cx="36" cy="21.5" '
             'r="1.6" fill="%s"/>' % (OUTLINE, OUTLINE))
    g.append('<ellipse cx="40" cy="28" rx="%s" ry="%s" fill="#e8383d" stroke="%s" stroke-width="1.2"/>' % (
        fmt(2 + bite * 1.5), fmt(2 + bite * 2.5), OUTLINE))
    g.append("</g>")
    return "".join(g)


def leech_strip(frames, crawl):
    doc = Doc(48 * frames, 48)
    for f in range(frames):
        ph = f / frames * 2 * math.pi
        if crawl:
            st = 1 + 0.18 * math.sin(ph)
            bite = 0
        else:
            st = 1 + 0.04 * math.sin(ph)
            bite = 0.5 + 0.5 * math.sin(ph)
        doc.add('<g transform="translate(%d 0)">%s</g>' % (48 * f, leech_frame(doc, st, bite)))
    return doc.svg()


def fresh_bit(k):
    """Fresh-start confetti: a coloured star, swirl, dot or diamond."""
    cols = ["#ff6a8a", "#5ad0ff", "#ffe14a", "#80e060"]
    doc = Doc(24, 24)
    c = cols[k]
    if k == 0:
        d = rounded_poly(star_points(12, 12, 11, 5, 5), 1)
    elif k == 1:
        d = circle_path(12, 12, 8)
    elif k == 2:
        d = rounded_poly([(12, 1), (22, 12), (12, 23), (2, 12)], 2)
    else:
        d = rounded_poly([(3, 7), (21, 3), (19, 17), (5, 21)], 3)
    doc.add(shiny(doc, d, c, width=1.4, outline=darken(c, 0.5)))
    return doc.svg()


def fireball(forward):
    """Moving right (forward) or left; the game turns it for up and down."""
    doc = Doc(64, 32)
    g = '<g%s>' % ('' if forward else ' transform="translate(64 0) scale(-1 1)"')
    g += '<path d="M4 16 Q20 4 44 6 A10 10 0 0 1 44 26 Q20 28 4 16 Z" fill="%s" filter="%s"/>' % (
        doc.linear([(0, "#ff4010", 0), (0.5, "#ff7a20", 0.8), (1, "#ffb030")], 0, 0, 1, 0), doc.blur(1.2))
    g += '<circle cx="46" cy="16" r="10" fill="%s"/>' % doc.radial(
        [(0, "#ffffff"), (0.4, "#fff080"), (1, "#ff8a20")], 0.55, 0.45, 0.6)
    g += '<circle cx="46" cy="16" r="10" fill="none" stroke="#e04010" stroke-width="1.4"/>'
    doc.add(g + "</g>")
    return doc.svg()


def label(s, colour, w, h=30, size=20):
    doc = Doc(w, h)
    doc.add(text(w / 2, h * 0.72, s, size, colour, stroke="#4a2a10", sw=3.5, family="League Spartan", weight="900"))
    return doc.svg()


def score_popup(n):
    s = str(n)
    w = 14 + 13 * len(s)
    doc = Doc(w, 28)
    col = "#fff27a" if n < 10 else ("#9af0ff" if n < 100 else "#ffa0f0")
    doc.add(text(w / 2, 22, s, 22, col, stroke="#c85a10", sw=3, family="League Spartan", weight="900"))
    doc.add(text(w / 2, 22, s, 22, col, family="League Spartan", weight="900"))
    return doc.svg()


def big_text(s, fill_top, fill_bottom, w=520, h=110, size=64):
    doc = Doc(w, h)
    grad = doc.linear([(0, fill_top), (1, fill_bottom)], 0, 0, 0, 1)
    y = h * 0.5 + size * 0.36
    common = dict(family="League Spartan", weight="900")
    doc.add(text(w / 2 + 3, y + 4, s, size, OUTLINE, stroke=OUTLINE, sw=10, extra='opacity="0.5"', **common))
    doc.add(text(w / 2, y, s, size, grad, stroke=OUTLINE, sw=10, **common))
    doc.add(text(w / 2, y, s, size, grad, stroke="#ffffff", sw=2.5, **common))
    doc.add(text(w / 2, y, s, size, grad, **common))
    return doc.svg()


def pictures():
    out = [
        (P + "glint.png", lambda: star(32, 4, 0.16)),
        (P + "flash.png", lambda: radial_glow(64, "#ffffff", 1.0)),
        (P + "ring_large.png", lambda: ring(128, 6, "#fff4c0", 3)),
        (P + "ring.png", lambda: ring(96, 5, "#c8f0ff", 2.5)),
        (P + "spark_firework.png", lambda: spark(0)),
        (P + "flash_firework.png", lambda: radial_glow(96, "#fff8e0", 1.0, (0, 0.25, 1))),
        (P + "ring_soft.png", lambda: ring(128, 10, "#ffffff", 5, 0.8)),
        (P + "spark1.png", lambda: spark(0)), (P + "spark2.png", lambda: spark(1)),
        (P + "spark3.png", lambda: spark(2)), (P + "spark4.png", lambda: spark(3)),
        (P + "dust.png", dust),
        (P + "sparkle.png", lambda: star(24, 4, 0.2, "#fff8b0")),
        (P + "glow.png", lambda: radial_glow(64, "#fff4d0", 0.85)),
        (P + "ring_coin.png", lambda: ring(64, 4, "#ffd040", 1.5)),
        (P + "shard1.png", lambda: shard(1)), (P + "shard2.png", lambda: shard(2)), (P + "shard3.png", lambda: shard(3)),
        (P + "glow_small.png", lambda: radial_glow(32, "#ffffff", 0.8)),
        (P + "splash_gunk.png", lambda: burst_strip(PAL["slime"], seed=25, drops=True)),
        (P + "splash_hardgunk.png", lambda: burst_strip("#8a7a4e", seed=26, crust=True)),
        (P + "burst_razovuru.png", lambda: burst_strip("#ffcf2e", seed=27)),
        (P + "burst_rodovadi.png", lambda: burst_strip("#3f86e8", seed=28)),
        (P + "burst_zadovav.png", lambda: burst_strip("#f56fb8", seed=29)),
        (P + "gunk_blob.png", gunk_blob),
        (P + "lock_shard1.png", lambda: lock_shard(40)), (P + "lock_shard2.png", lambda: lock_shard(41)),
        (P + "lock_shard3.png", lambda: lock_shard(42)), (P + "lock_shard4.png", lambda: lock_shard(43)),
        (P + "charge_head.png", charge_head),
        (P + "dropper_nozzle.png", dropper_nozzle), (P + "oil_stream.png", oil_stream), (P + "oil_drop.png", oil_drop),
        (P + "zapper_bolt.png", zapper_bolt),
        (P + "leech_rest.png", lambda: leech_strip(4, False)), (P + "leech_crawl.png", lambda: leech_strip(6, True)),
        (P + "freshstart1.png", lambda: fresh_bit(0)), (P + "freshstart2.png", lambda: fresh_bit(1)),
        (P + "freshstart3.png", lambda: fresh_bit(2)), (P + "freshstart4.png", lambda: fresh_bit(3)),
        (P + "fireball_forward.png", lambda: fireball(True)), (P + "fireball_back.png", lambda: fireball(False)),
        (P + "bomb_flash.png", lambda: radial_glow(144, "#fff0c0", 1.0, (0, 0.3, 1))),
        (P + "label_coin.png", lambda: label("+COIN", "#ffe14a", 110)),
        (P + "label_grant.png", lambda: label("GRANT!", "#9af0a0", 120)),
        (P + "label_bonus1.png", lambda: label("BONUS!", "#9ae0ff", 120)),
        (P + "label_bonus2.png", lambda: label("SUPER BONUS!", "#ffa0f0", 190)),
    ]
    for n in list(range(1, 9)) + [10, 20, 30, 40, 50, 60, 70, 80, 100]:
        out.append((GS + "scores/score%d.png" % n, (lambda n=n: score_popup(n))))
    bt = GS + "BigText/"
    out += [
        (bt + "No_More_Moves.png", lambda: big_text("NO MORE MOVES", "#ffd0a0", "#ff6a30", 600, 100, 58)),
        (bt + "Time_Up.png", lambda: big_text("TIME UP!", "#ffb0b0", "#e8283a", 440)),
        (bt + "Success.png", lambda: big_text("SUCCESS!", "#fff6a0", "#ffb020", 480)),
        (bt + "go.png", lambda: big_text("GO!", "#d0ffb0", "#40c040", 240, 120, 84)),
        (bt + "fresh_start.png", lambda: big_text("FRESH START!", "#c8f4ff", "#30a0e8", 560, 100, 56)),
        # The goal texts no taller than their letters: the gunk's stands just below the goal
        # tips at the top of the screen.
        (bt + "Gunk Complete.png", lambda: big_text("GUNK CLEARED!", "#d8ffb0", "#5ac030", 560, 64, 50)),
        (bt + "Bugs Complete.png", lambda: big_text("BUGS SQUASHED!", "#ffd0f0", "#e050b0", 580, 64, 50)),
        (bt + "Grant Bonus.png", lambda: big_text("GRANT BONUS!", "#fff6a0", "#ffa020", 540, 90, 52)),
    ]
    return out
