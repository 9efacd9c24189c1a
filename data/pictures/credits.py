"""The credits: a dark screening room whose window onto the projection screen is left
open, the screen lit by the projector (and a dimmer frame for its flicker), and the two
logos the credits place: the game's badge and the studio's."""
import math
import random

from svgkit import OUTLINE, PAL, Doc, circle_path, darken, fmt, lighten, rect_path, shiny
import intro

G = "graphics/"

# The screen picture stands at (191, 45); the credits roll up its middle (x 446), tilted
# by 2.1 degrees, seen from y 20 to 339.
SX, SY, SW, SH = 191, 45, 510, 320
TILT = 2.1


def _screen_quad(inset):
    """The corners of the tilted screen, in screen pixels, `inset` pixels inside its edge."""
    cx, cy = SX + SW / 2.0, SY + SH / 2.0
    a = math.radians(TILT)
    out = []
    for dx, dy in [(-1, -1), (1, -1), (1, 1), (-1, 1)]:
        x = dx * (SW / 2.0 - inset)
        y = dy * (SH / 2.0 - inset)
        out.append((cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)))
    return out


def _quad_path(points, ox=0.0, oy=0.0):
    return "M" + " L".join("%s %s" % (fmt(x - ox), fmt(y - oy)) for x, y in points) + " Z"


def room():
    """The room in the dark, drawn over the screen and the text: everything but the
    screen's window. A faint beam crosses from the projector at the back."""
    r = random.Random(107)
    doc = Doc(800, 600)
    window = _quad_path(_screen_quad(6))
    wall = '<path d="M0 0 H800 V600 H0 Z %s" fill-rule="evenodd" fill="%s"/>'
    doc.add(wall % (window, doc.linear([(0, "#22223c"), (0.6, "#1a1a30"), (1, "#121224")])))
    # the screen's frame and its stand
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="10" stroke-linejoin="round"/>' % (
        _quad_path(_screen_quad(2)), "#3a4058"))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="2"/>' % (_quad_path(_screen_quad(-3)), OUTLINE))
    doc.add('<path d="M446 372 L440 470 M420 470 H462" stroke="#3a4058" stroke-width="6" stroke-linecap="round"/>')
    # curtains at the sides
    for side in (0, 1):
        x0 = 0 if side == 0 else 800
        d = "M%d 0 C%d 200 %d 420 %d 600 H%d Z" % (x0, x0 + (150 if side == 0 else -150), x0 + (120 if side == 0 else -120),
                                                 x0 + (170 if side == 0 else -170), x0)
        doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (d, doc.linear(
            [(0, "#7a1a2a"), (1, "#4a0e1a")], x1=0, y1=0, x2=1, y2=0), OUTLINE))
        for k in range(4):
            fx = x0 + (1 if side == 0 else -1) * (30 + k * 34)
            doc.add('<path d="M%d 0 C%d 220 %d 420 %d 600" fill="none" stroke="#2a0610" stroke-width="3" opacity="0.6"/>' % (
                fx, fx + (10 if side == 0 else -10), fx - (6 if side == 0 else -6), fx + (20 if side == 0 else -20)))
    # rows of seats in front, seen from behind
    for row, (y, n) in enumerate([(470, 7), (530, 6)]):
        for k in range(n):
            cx = 110 + k * (580 / (n - 1)) + (row * 20) + r.uniform(-6, 6)
            doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (
                rect_path(cx - 46, y, 92, 90, 18), darken("#8a2a3a", 0.35 + 0.15 * row), OUTLINE))
            doc.add('<path d="%s" fill="#ffffff" opacity="0.08"/>' % rect_path(cx - 38, y + 6, 76, 10, 5))
    # the projector on its stand at the back right, with its reels
    px, py = 690, 430
    doc.add(shiny(doc, rect_path(px - 60, py, 120, 60, 10), "#4a5068", width=2.5))
    for dx in (-34, 30):
        doc.add(shiny(doc, circle_path(px + dx, py - 26, 28), "#5a6078", width=2.5))
        for k in range(5):
            a = math.radians(k * 72 + 10)
            doc.add('<circle cx="%s" cy="%s" r="6" fill="#262a3a"/>' % (
                fmt(px + dx + 15 * math.cos(a)), fmt(py - 26 + 15 * math.sin(a))))
        doc.add('<circle cx="%s" cy="%s" r="5" fill="#c0c6d4"/>' % (fmt(px + dx), fmt(py - 26)))
    doc.add(shiny(doc, rect_path(px - 92, py + 14, 36, 26, 6), "#4a5068", width=2))
    doc.add('<circle cx="%d" cy="%d" r="9" fill="#fff8d0" stroke="%s" stroke-width="2"/>' % (px - 92, py + 27, OUTLINE))
    doc.add('<path d="M%d %d L120 70 L690 70 Z" fill="%s"/>' % (px - 92, py + 27, doc.linear(
        [(0, "#fff8d0", 0.18), (1, "#fff8d0", 0.0)], x1=1, y1=1, x2=0, y2=0)))
    doc.add('<path d="M%d %d L%d 640 L%d 640 L%d %d Z" fill="%s" stroke="%s" stroke-width="2"/>' % (
        px - 10, py + 60, px - 40, px + 40, px + 10, py + 60, "#3a4058", OUTLINE))
    return doc.svg()


def screen(lit):
    """The projection screen in the projector's light: a dark picture (the credits are
    light on it), brighter towards the middle, with a pale rim where the light spills."""
    doc = Doc(SW + 20, SH + 30)
    quad = _quad_path(_screen_quad(0), SX, SY)
    rim, mid, edge = ("#c8d0e8", "#2a3a6a", "#141c3a") if lit else ("#9aa2bc", "#223058", "#101630")
    doc.add('<path d="%s" fill="%s"/>' % (quad, rim))
    doc.add('<path d="%s" fill="%s"/>' % (_quad_path(_screen_quad(10), SX, SY), doc.radial(
        [(0, mid), (0.7, edge), (1, darken(edge, 0.3))], cx=0.5, cy=0.45, r=0.7)))
    # dust in the beam and a little grain
    r = random.Random(21 if lit else 22)
    for _ in range(60):
        doc.add('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="%s"/>' % (
            fmt(r.uniform(20, SW - 20)), fmt(r.uniform(20, SH - 10)), fmt(r.uniform(0.6, 1.6)),
            fmt(r.uniform(0.04, 0.12 if lit else 0.07))))
    return doc.svg()


def studio_logo():
    """The studio's logo at three fifths of the splash's size, to fit the credits' column."""
    body = intro.studio_logo(False)
    doc = Doc(288, 180)
    doc.add('<g transform="scale(0.6)">%s</g>' % body[body.index(">") + 1:body.rindex("</svg>")])
    return doc.svg()


def pictures():
    return [(G + "Credits/room.png", room), (G + "Credits/screen.png", lambda: screen(True)),
            (G + "Credits/screen_flicker.png", lambda: screen(False)),
            (G + "Credits/QXRLogo.png", intro.nib_logo), (G + "Credits/ZOPLogo.png", studio_logo)]
