"""Level-play screens: the level backgrounds, the slide-mode overlay, the level
result panel, the hint scroll and its pictures, the in-game menu, the
instructions page, the loading screen and the buttons these screens use."""
import math
import random

from svgkit import (OUTLINE, PAL, Doc, circle_path, darken, ellipse_path, fmt, hex2rgb, hsv, lighten, mix, rect_path,
                    rounded_poly, shiny, star_points, text)
import board
import bonuses
import bugs

G = "graphics/"
M = "menus/"
TITLE_FONT = dict(family="League Spartan", weight="900")


# ---- level backgrounds ------------------------------------------------------------------

# (top colour, bottom colour, motif, motif colour): ten calm, bright backdrops
BACKGROUNDS = [
    ("#7ec8f0", "#d8f0ff", "clouds", "#ffffff"),
    ("#8ad86a", "#e4f8b0", "hills", "#5ab848"),
    ("#b48ae8", "#f0d8ff", "bubbles", "#ffffff"),
    ("#ffb070", "#ffe8b8", "rays", "#fff0c0"),
    ("#40c0c0", "#b8f0e8", "bubbles", "#e0ffff"),
    ("#f890c0", "#ffe0f0", "hearts", "#ffffff"),
    ("#28306a", "#5868b8", "stars", "#fff8c0"),
    ("#c8e858", "#f4ffd0", "dots", "#ffffff"),
    ("#e8706a", "#ffd0b8", "cells", "#ffe8e0"),
    ("#ffd040", "#fff4c0", "rays", "#ffffff"),
]


def background(i):
    top, bottom, motif, mc = BACKGROUNDS[i]
    r = random.Random(1000 + i)
    doc = Doc(800, 600)
    doc.add('<rect width="800" height="600" fill="%s"/>' % doc.linear([(0, top), (1, bottom)]))
    g = []
    if motif == "clouds":
        for _ in range(9):
            x, y, s = r.uniform(-50, 820), r.uniform(20, 560), r.uniform(0.6, 1.4)
            g.append('<g transform="translate(%s %s) scale(%s)" opacity="0.55">' % (fmt(x), fmt(y), fmt(s)))
            for cx, cy, rr in [(0, 0, 30), (35, -12, 36), (72, 0, 28), (36, 14, 30)]:
                g.append('<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (cx, cy, rr, mc))
            g.append("</g>")
    elif motif == "hills":
        for k, (y0, c) in enumerate([(380, lighten(mc, 0.35)), (450, lighten(mc, 0.15)), (520, mc)]):
            pts = " ".join("L%s %s" % (fmt(x), fmt(y0 + 30 * math.sin(x / (90 + 30 * k) + k * 2)))
                           for x in range(0, 801, 20))
            g.append('<path d="M0 600 %s L800 600 Z" fill="%s" opacity="0.8"/>' % (pts, c))
        for _ in range(40):
            x, y = r.uniform(0, 800), r.uniform(420, 590)
            g.append('<circle cx="%s" cy="%s" r="3" fill="%s" opacity="0.8"/>' % (
                fmt(x), fmt(y), r.choice(["#ffffff", "#ffe14a", "#ff9ac0"])))
    elif motif in ("bubbles", "dots", "cells"):
        n = {"bubbles": 34, "dots": 60, "cells": 26}[motif]
        for _ in range(n):
            x, y = r.uniform(0, 800), r.uniform(0, 600)
            rr = r.uniform(8, 40) if motif != "dots" else 10
            if motif == "cells":
                g.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.4" transform="rotate(%s %s %s)"/>' % (
                    fmt(x), fmt(y), fmt(rr * 1.2), fmt(rr), mc, fmt(r.uniform(0, 180)), fmt(x), fmt(y)))
                g.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.3"/>' % (
                    fmt(x), fmt(y), fmt(rr * 0.5), fmt(rr * 0.4), darken(top, 0.1)))
            elif motif == "dots":
                g.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.35"/>' % (fmt(x), fmt(y), fmt(rr), mc))
            else:
                g.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="3" opacity="0.45"/>' % (
                    fmt(x), fmt(y), fmt(rr), mc))
                g.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.5"/>' % (
                    fmt(x - rr * 0.35), fmt(y - rr * 0.35), fmt(rr * 0.2), mc))
    elif motif == "rays":
        for k in range(16):
            a0, a1 = k * 22.5, k * 22.5 + 11.25
            p = [(400, 300)] + [(400 + 900 * math.cos(math.radians(a)), 300 + 900 * math.sin(math.radians(a)))
                                for a in (a0, a1)]
            g.append('<path d="M%s %s L%s %s L%s %s Z" fill="%s" opacity="0.28"/>' % (
                fmt(p[0][0]), fmt(p[0][1]), fmt(p[1][0]), fmt(p[1][1]), fmt(p[2][0]), fmt(p[2][1]), mc))
    elif motif == "hearts":
        for _ in range(30):
            x, y, s = r.uniform(0, 800), r.uniform(0, 600), r.uniform(0.5, 1.3)
            d, _ = board.gem_shape("heart", 0, 0, s)
            g.append('<path d="%s" transform="translate(%s %s) rotate(%s)" fill="%s" opacity="0.35"/>' % (
                d, fmt(x), fmt(y), fmt(r.uniform(-25, 25)), mc))
    elif motif == "stars":
        for _ in range(90):
            x, y, s = r.uniform(0, 800), r.uniform(0, 600), r.uniform(1, 3.5)
            g.append('<path d="%s" fill="%s" opacity="%s"/>' % (
                rounded_poly(star_points(x, y, s * 2, s * 0.8, 4), 0.3), mc, fmt(r.uniform(0.4, 0.9))))
    doc.add("".join(g))
    # a soft vignette keeps the edges quiet under the HUD
    doc.add('<rect width="800" height="600" fill="%s"/>' % doc.radial(
        [(0.55, "#000010", 0.0), (1, "#000010", 0.28)], 0.5, 0.5, 0.75))
    return doc.svg()


def slide_mode():
    """Frost over the board while slide mode runs."""
    r = random.Random(77)
    doc = Doc(800, 600)
    doc.add('<rect width="800" height="600" fill="%s"/>' % doc.linear([(0, "#a8e0ff"), (1, "#e8f8ff")]))
    for _ in range(46):
        x, y, s = r.uniform(0, 800), r.uniform(0, 600), r.uniform(6, 22)
        arms = "".join('<line x1="0" y1="0" x2="0" y2="%s" transform="rotate(%d)"/>' % (fmt(-s), a)
                       for a in range(0, 360, 60))
        twigs = "".join('<path d="M0 %s l%s %s M0 %s l%s %s" transform="rotate(%d)"/>' % (
            fmt(-s * 0.6), fmt(-s * 0.25), fmt(-s * 0.25), fmt(-s * 0.6), fmt(s * 0.25), fmt(-s * 0.25), a)
            for a in range(0, 360, 60))
        doc.add('<g transform="translate(%s %s)" stroke="#ffffff" stroke-width="%s" stroke-linecap="round" '
                'opacity="0.7" fill="none">%s%s</g>' % (fmt(x), fmt(y), fmt(max(1.2, s / 9)), arms, twigs))
    doc.add('<rect width="800" height="600" fill="%s"/>' % doc.radial(
        [(0.5, "#ffffff", 0.0), (1, "#ffffff", 0.5)], 0.5, 0.5, 0.75))
    return doc.svg()


# ---- buttons -------------------------------------------------------------------------------

def luminance(colour):
    """The colour's relative luminance, 0 (black) to 1 (white)."""
    def linear(v):
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(v) for v in hex2rgb(colour))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def caption_hover(colour):
    """A caption button's colour under the pointer. The game writes its caption in light
    letters and lights the button with a glow of its own as well: a dark colour (blue, red)
    is lightened, but a light one (green, grey) would wash the caption out, so it is deepened
    a little instead and the glow alone lights it."""
    lit = lighten(colour, 0.25)
    return lit if luminance(lit) <= 0.33 else darken(colour, 0.12)


def button(w, h, colour, state="normal", r=None, hover=None):
    """A rounded enamel button; the game writes the caption on it. `hover` is its colour
    under the pointer (by default a lighter one)."""
    r = r if r is not None else h / 2.0 - 2
    doc = Doc(w, h)
    c = {"normal": colour, "MO": hover or lighten(colour, 0.25), "down": darken(colour, 0.2),
         "disabled": mix(colour, "#8a8f9c", 0.75)}[state]
    off = 2 if state == "down" else 0
    body = rect_path(2, 2 + off, w - 4, h - 5, r)
    if state != "down":
        doc.add('<path d="%s" fill="%s" transform="translate(0 2)"/>' % (rect_path(2, 2, w - 4, h - 5, r), darken(c, 0.55)))
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (body, doc.linear(
        [(0, lighten(c, 0.35)), (0.5, c), (1, darken(c, 0.2))]), OUTLINE))
    if state != "down":
        doc.add('<path d="%s" fill="#ffffff" opacity="0.28"/>' % rect_path(6, 4 + off, w - 12, (h - 8) * 0.42, r * 0.8))
    if state == "MO":
        doc.add('<path d="%s" fill="none" stroke="#fff8c0" stroke-width="2" transform="translate(0 0)"/>' % rect_path(
            4, 4, w - 8, h - 9, max(1, r - 2)))
    return doc.svg()


def glass_button(w, h, colour, state="normal"):
    """A see-through dome: the game writes the caption under it, on the panel behind."""
    r = h / 2.0 - 2
    doc = Doc(w, h)
    c = {"normal": colour, "MO": lighten(colour, 0.25), "down": darken(colour, 0.2)}[state]
    off = 2 if state == "down" else 0
    body = rect_path(2, 2 + off, w - 4, h - 5, r)
    if state != "down":
        doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="3" opacity="0.5" transform="translate(0 2)"/>' % (
            rect_path(2, 2, w - 4, h - 5, r), darken(c, 0.55)))
    doc.add('<path d="%s" fill="%s" opacity="0.24"/>' % (body, doc.linear(
        [(0, lighten(c, 0.35)), (0.6, c), (1, darken(c, 0.2))])))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="4"/>' % (body, c))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="1.5"/>' % (body, OUTLINE))
    if state != "down":
        doc.add('<path d="%s" fill="#ffffff" opacity="0.3"/>' % rect_path(8, 5 + off, w - 16, (h - 8) * 0.22, r * 0.5))
    if state == "MO":
        doc.add('<path d="%s" fill="none" stroke="#fff8c0" stroke-width="2"/>' % rect_path(5, 5, w - 10, h - 11, max(1, r - 3)))
    return doc.svg()


def button_set(stem, w, h, colour, states=("normal", "MO", "down")):
    names = {"normal": stem, "MO": stem + "MO", "down": stem + "_down", "disabled": stem + "_disabled"}
    return [(M + names[s] + ".png", (lambda s=s: button(w, h, colour, s, hover=caption_hover(colour)))) for s in states]


# ---- panels ----------------------------------------------------------------------------------

def plate(doc, x, y, w, h, colour, r=18, rim="#f0a030"):
    d = rect_path(x, y, w, h, r)
    doc.add('<path d="%s" fill="%s" opacity="0.35" transform="translate(4 5)"/>' % (d, OUTLINE))
    doc.add('<path d="%s" fill="%s"/>' % (d, doc.linear([(0, lighten(colour, 0.12)), (1, darken(colour, 0.2))])))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="6"/>' % (d, rim))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="2"/>' % (d, OUTLINE))
    doc.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="1.2" opacity="0.35"/>' % rect_path(
        x + 6, y + 6, w - 12, h - 12, r - 4))


def level_complete():
    # 560 by 540, centred on the screen: the title sits on the band at y 70 of the
    # screen, the table runs from y 134 to 484 and the OK button below it.
    doc = Doc(560, 540)
    plate(doc, 6, 6, 548, 526, "#23306a")
    doc.add('<rect x="20" y="8" width="520" height="68" rx="16" fill="%s" stroke="%s" stroke-width="2"/>' % (
        doc.linear([(0, "#4a68d0"), (1, "#2a3f98")]), OUTLINE))
    doc.add('<rect x="28" y="12" width="504" height="24" rx="12" fill="#ffffff" opacity="0.15"/>')
    doc.add('<rect x="24" y="92" width="512" height="372" rx="12" fill="#101830" opacity="0.45"/>')
    for sx, sy in [(30, 470), (530, 470), (44, 500), (516, 500)]:
        doc.add('<path d="%s" fill="#ffe14a" stroke="%s" stroke-width="1.5"/>' % (
            rounded_poly(star_points(sx, sy, 11, 5, 5), 1.2), OUTLINE))
    return doc.svg()


def divider():
    # As wide as the result's table (its labels, the gap and a five-digit value), which
    # starts one pixel right of the divider's left end.
    doc = Doc(172, 6)
    doc.add('<rect x="0" y="1" width="172" height="4" rx="2" fill="%s"/>' % doc.linear(
        [(0, "#ffe14a", 0), (0.15, "#ffe14a"), (0.85, "#ffe14a"), (1, "#ffe14a", 0)], 0, 0, 1, 0))
    return doc.svg()


def best_badge():
    doc = Doc(64, 34)
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (
        rounded_poly(star_points(32, 17, 31, 24, 14, -90), 1), doc.linear([(0, "#ff7a7a"), (1, "#d8283a")]), OUTLINE))
    doc.add(text(32, 22, "BEST!", 13, "#fff8c0", stroke=OUTLINE, sw=2.5, **TITLE_FONT))
    return doc.svg()


def scroll():
    """The hint scroll: parchment with rolled ends and an ink pot with a quill at its
    right. The game centres the picture 40 pixels right of the texts, so the paper
    lies 40 pixels left of the picture's centre."""
    doc = Doc(500, 560)
    paper = "M40 34 H380 Q372 280 380 526 H40 Q48 280 40 34 Z"
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2.5"/>' % (
        paper, doc.linear([(0, "#fff6dc"), (0.5, "#fbe8bc"), (1, "#f4dca8")], 0, 0, 1, 0), OUTLINE))
    r = random.Random(5)
    for _ in range(18):
        x, y = r.uniform(60, 360), r.uniform(60, 500)
        doc.add('<circle cx="%s" cy="%s" r="%s" fill="#e8c890" opacity="0.25"/>' % (fmt(x), fmt(y), fmt(r.uniform(4, 14))))
    for y in (20, 540):
        doc.add(shiny(doc, rect_path(18, y - 16, 384, 32, 16), "#e8c88a", hl=(120, y - 8, 120, 6), width=2.5, strength=0.5))
        for x in (10, 410):
            doc.add(shiny(doc, circle_path(x, y, 11), "#c0392b", width=2))
    # ink pot and quill
    doc.add('<path d="M448 352 Q470 250 492 196 Q478 262 462 356 Z" fill="#ffffff" stroke="%s" stroke-width="2"/>' % OUTLINE)
    doc.add('<path d="M452 350 Q472 270 488 212" fill="none" stroke="#b8c0d0" stroke-width="1.5"/>')
    doc.add(shiny(doc, rect_path(430, 350, 50, 44, 10), "#3a4a9a", hl=(444, 360, 10, 6), width=2.2))
    doc.add('<rect x="440" y="342" width="30" height="12" rx="3" fill="#2a3470" stroke="%s" stroke-width="2"/>' % OUTLINE)
    return doc.svg()


def in_game_menu():
    """The pause menu: a cork board in a wooden frame with the MENU label across its top and
    four notes pinned to it, each under one of the menu's buttons. The menu nudges its buttons
    out of a straight column, and the notes are pinned where the buttons come to rest, each a
    little askew, as notes pinned up by hand are."""
    doc = Doc(300, 380)
    r = random.Random(123)
    frame = rect_path(6, 6, 288, 366, 18)
    doc.add('<path d="%s" fill="%s" opacity="0.35" transform="translate(4 5)"/>' % (frame, OUTLINE))
    doc.add('<path d="%s" fill="%s"/>' % (frame, doc.linear([(0, "#b87838"), (1, "#8a5424")])))
    cork = rect_path(20, 20, 260, 338, 10)
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (cork, doc.linear(
        [(0, "#d8a468"), (1, "#c08a50")]), OUTLINE))
    cp = doc.clip('<path d="%s"/>' % cork)
    specks = []
    for _ in range(260):
        specks.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>' % (
            fmt(r.uniform(20, 280)), fmt(r.uniform(20, 358)), fmt(r.uniform(0.8, 2.2)),
            r.choice(["#8a5a2c", "#f0c890", "#a86e38"]), fmt(r.uniform(0.35, 0.7))))
    doc.add('<g clip-path="%s">%s</g>' % (cp, "".join(specks)))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="6"/>' % (frame, "#f0a030"))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="2"/>' % (frame, OUTLINE))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="2"/>' % (cork, OUTLINE))
    # the label across the top
    doc.add('<rect x="30" y="28" width="240" height="52" rx="14" fill="%s" stroke="%s" stroke-width="2"/>' % (
        doc.linear([(0, "#ffd860"), (1, "#f09a20")]), OUTLINE))
    doc.add(text(150, 66, "MENU", 34, "#ffffff", stroke=OUTLINE, sw=4, **TITLE_FONT))
    for x in (44, 256):
        doc.add(shiny(doc, circle_path(x, 40, 6), PAL["red"], width=1.5, hl=(x - 2, 38, 2, 1.5)))
    # the notes (the buttons are 170 by 44; a note shows a rim round its button) and their pins
    notes = ["#fff6c8", "#d8f0ff", "#ffe0ec", "#e0f8d0"]
    tilts = [-2.5, 2.0, -1.5, 2.5]
    pins = [PAL["red"], PAL["blue"], PAL["green"], PAL["red"]]
    for (bx, by), paper, tilt, pin in zip(IN_GAME_MENU_BUTTONS, notes, tilts, pins):
        cx, cy = bx + 85, by + 21
        note = rect_path(bx - 8, by - 8, 186, 58, 4)
        doc.add('<g transform="rotate(%s %d %d)">' % (fmt(tilt), cx, cy))
        doc.add('<path d="%s" fill="%s" opacity="0.35" transform="translate(3 4)"/>' % (note, OUTLINE))
        doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (note, paper, darken(paper, 0.45)))
        doc.add(shiny(doc, circle_path(bx - 1, by - 1, 5.5), pin, width=1.5, hl=(bx - 3, by - 3, 2, 1.5)))
        doc.add('</g>')
    return doc.svg()


# Where the in-game menu's buttons rest on its panel (the panel is centred on the screen,
# so its top-left is at 250, 110): the centred column at x 67 nudged by +5, -19, -2 and
# -23, the rows 61 apart with the last one 4 further down.
IN_GAME_MENU_BUTTONS = [(72, 132), (48, 193), (65, 253), (44, 317)]


def loading_screen():
    doc = Doc(800, 600)
    doc.add('<rect width="800" height="600" fill="%s"/>' % doc.linear([(0, "#5aa8ff"), (1, "#d8f0ff")]))
    r = random.Random(9)
    for i in range(22):
        col, kind = board.GEMS[i % 12]
        x, y, s = r.uniform(0, 760), r.uniform(0, 560), r.uniform(0.8, 1.6)
        doc.add('<g transform="translate(%s %s) rotate(%s 24 24) scale(%s)" opacity="0.35">%s</g>' % (
            fmt(x), fmt(y), fmt(r.uniform(-30, 30)), fmt(s), board.draw_gem(doc, kind, PAL[col])))
    doc.add('<rect x="150" y="140" width="500" height="130" rx="40" fill="#ffffff" opacity="0.5"/>')
    doc.add(text(400, 215, "FERROW NIB", 76, doc.linear([(0, "#ffe14a"), (1, "#ff8a20")]), stroke=OUTLINE, sw=8,
                 **TITLE_FONT))
    return doc.svg()


def loading_bar(kind):
    doc = Doc(420, 30)
    if kind == "empty":
        doc.add('<rect x="1.5" y="1.5" width="417" height="27" rx="13" fill="#1c2448" stroke="%s" stroke-width="3"/>' % OUTLINE)
    else:
        top, bottom = ("#9af070", "#3fbf4f") if kind == "full" else ("#fff27a", "#ffb020")
        doc.add('<rect x="1.5" y="1.5" width="417" height="27" rx="13" fill="%s" stroke="%s" stroke-width="3"/>' % (
            doc.linear([(0, top), (1, bottom)]), OUTLINE))
        doc.add('<rect x="10" y="5" width="400" height="8" rx="4" fill="#ffffff" opacity="0.45"/>')
    return doc.svg()


def loading_caption():
    doc = Doc(220, 40)
    doc.add(text(110, 30, "LOADING...", 30, "#ffffff", stroke=OUTLINE, sw=5, **TITLE_FONT))
    return doc.svg()


def click_continue(mo):
    doc = Doc(300, 46)
    doc.add(text(150, 34, "CLICK TO CONTINUE", 28, "#fff27a" if mo else "#ffffff", stroke=OUTLINE, sw=5,
                 **TITLE_FONT))
    return doc.svg()


# ---- instructions page ------------------------------------------------------------------------

BOARDS = [(110, 158), (498, 158), (157, 366), (533, 366)]


def instructions():
    doc = Doc(800, 600)
    doc.add('<rect width="800" height="600" fill="%s"/>' % doc.linear([(0, "#2a3f98"), (1, "#18245a")]))
    r = random.Random(4)
    for _ in range(40):
        x, y = r.uniform(0, 800), r.uniform(0, 600)
        doc.add('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.06"/>' % (fmt(x), fmt(y), fmt(r.uniform(10, 50))))
    doc.add(text(400, 92, "HOW TO PLAY", 58, doc.linear([(0, "#fff27a"), (1, "#ffa020")]), stroke=OUTLINE, sw=7,
                 **TITLE_FONT))
    for X, Y in BOARDS:
        # a frame for each demonstration board (3 by 2 cells) with room for its text below
        doc.add('<rect x="%d" y="%d" width="%d" height="%d" rx="16" fill="#0c1436" opacity="0.55"/>' % (
            X - 48, Y - 14, 240, 186))
        doc.add('<rect x="%d" y="%d" width="156" height="108" rx="6" fill="none" stroke="%s" stroke-width="6"/>' % (
            X - 6, Y - 6, "#f0a030"))
        doc.add('<rect x="%d" y="%d" width="156" height="108" rx="6" fill="none" stroke="%s" stroke-width="1.5"/>' % (
            X - 6, Y - 6, OUTLINE))
    return doc.svg()


# ---- options ---------------------------------------------------------------------------------

# The options card is centred on the header's x (619); its rows are centred on the line
# of the labels, the sliders' bars and the box (y 201, 254, 307 and 360).
OPTIONS_CARD = (450, 20, 342, 420)
OPTIONS_ROW_Y, OPTIONS_ROW_GAP, OPTIONS_ROW_H = 179, 53, 44


def options_icon(kind, cx, cy):
    """The small picture at the left of an options row: a note, a speaker, a sparkle, a screen."""
    ink, fill = "#354a70", "#ffd23f"
    if kind == "music":
        return ('<path d="M%s %s V%s L%s %s V%s" fill="none" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                % (fmt(cx - 5), fmt(cy + 7), fmt(cy - 10), fmt(cx + 9), fmt(cy - 13), fmt(cy + 4), ink) +
                '<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (ellipse_path(cx - 9, cy + 8, 5, 4), fill, ink) +
                '<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (ellipse_path(cx + 5, cy + 5, 5, 4), fill, ink))
    if kind == "sound":
        body = rounded_poly([(cx - 12, cy - 5), (cx - 6, cy - 5), (cx + 2, cy - 12), (cx + 2, cy + 12),
                             (cx - 6, cy + 5), (cx - 12, cy + 5)], 1.5)
        waves = "".join('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="2.5" '
                        'stroke-linecap="round"/>' % (fmt(cx + 6 + 4 * k), fmt(cy - 5 - 3 * k), fmt(cx + 11 + 6 * k),
                                                      fmt(cy), fmt(cx + 6 + 4 * k), fmt(cy + 5 + 3 * k), ink)
                        for k in range(2))
        return '<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (body, fill, ink) + waves
    if kind == "detail":
        big = rounded_poly(star_points(cx - 2, cy + 1, 12, 4, 4), 1)
        small = rounded_poly(star_points(cx + 10, cy - 9, 6, 2, 4), 0.5)
        return ('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (big, fill, ink) +
                '<path d="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (small, fill, ink))
    return ('<path d="%s" fill="#7ec8f0" stroke="%s" stroke-width="2.5"/>' % (rect_path(cx - 13, cy - 10, 26, 17, 3), ink) +
            '<path d="M%s %s h%s M%s %s v%s" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
            % (fmt(cx - 6), fmt(cy + 12), 12, fmt(cx), fmt(cy + 7), 5, ink))


def options_background():
    """Sky with tumbling gems on the left; on the right a cream card that holds the header,
    a row of small gems under it, the labels, sliders and box the screen draws and, at its
    foot, a well for the credits button; at the bottom a tab of the card's cream for the OK
    button."""
    doc = Doc(800, 600)
    doc.add('<rect width="800" height="600" fill="%s"/>' % doc.linear([(0, "#5aa8ff"), (1, "#d8f0ff")]))
    r = random.Random(106)
    for i in range(16):
        col, kind = board.GEMS[i % 12]
        x, y, s = r.uniform(-20, 380), r.uniform(-10, 500), r.uniform(1.0, 2.2)
        if x + 48 * s > 290 and y + 48 * s > 500:
            y = 500 - 48 * s  # clear of the OK button's tab
        doc.add('<g transform="translate(%s %s) rotate(%s 24 24) scale(%s)" opacity="%s">%s</g>' % (
            fmt(x), fmt(y), fmt(r.uniform(-30, 30)), fmt(s), fmt(r.uniform(0.45, 0.8)),
            board.draw_gem(doc, kind, PAL[col])))
    for _ in range(24):
        x, y = r.uniform(0, 430), r.uniform(0, 600)
        doc.add('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.18"/>' % (fmt(x), fmt(y), fmt(r.uniform(4, 16))))
    # The card runs down past the screen's foot and puts out a tab at its lower left for
    # the OK button (which stands centred, 15 pixels above the bottom): one piece of card,
    # outlined round both parts, the tab's top meeting the card's edge in a round corner.
    cx, cy, cw, ch = OPTIONS_CARD
    ch = 640 - cy
    tab = rect_path(300, 522, 200, 110, 24)
    body = rect_path(cx, cy, cw, ch, 26)
    for d in (tab, body):
        doc.add('<path d="%s" fill="#000020" opacity="0.18" transform="translate(6 8)"/>' % d)
    for d in (tab, body):
        doc.add('<path d="%s" fill="#fff8e6" stroke="%s" stroke-width="6"/>' % (d, OUTLINE))
    doc.add('<path d="M%d 522 H%d A16 16 0 0 0 %d 506 Z" fill="#fff8e6"/>' % (cx, cx - 16, cx))
    doc.add('<path d="M%d 522 A16 16 0 0 0 %d 506" fill="none" stroke="%s" stroke-width="3"/>' % (
        cx - 16, cx, OUTLINE))
    for d in (tab, body):
        doc.add('<path d="%s" fill="#fff8e6"/>' % d)
    # a faint red cross on the card's lower part, below the rows
    doc.add('<path d="M%d %d h24 v24 h24 v24 h-24 v24 h-24 v-24 h-24 v-24 h24 Z" fill="%s" opacity="0.14"/>' % (
        cx + cw // 2 - 12, 484, PAL["red"]))
    inner_x, inner_w = cx + 14, cw - 28
    # the header band holds "Options" (centred on y 65) with room above and below
    doc.add('<rect x="%d" y="32" width="%d" height="72" rx="18" fill="%s" stroke="#f0a030" stroke-width="3"/>' % (
        inner_x, inner_w, doc.linear([(0, "#fff2b0"), (1, "#ffd870")])))
    # a row of small gems between the header and the first row
    n = 9
    for i in range(n):
        col, kind = board.GEMS[(i * 5) % 12]
        gx = inner_x + 8 + i * (inner_w - 16 - 26) / (n - 1)
        doc.add('<g transform="translate(%s %s) scale(0.54)" opacity="0.85">%s</g>' % (
            fmt(gx), fmt(128), board.draw_gem(doc, kind, PAL[col])))
    for k, kind in enumerate(("music", "sound", "detail", "screen")):
        y = OPTIONS_ROW_Y + OPTIONS_ROW_GAP * k
        doc.add('<rect x="%d" y="%d" width="%d" height="%d" rx="12" fill="#e8eefc" opacity="0.9"/>' % (
            inner_x, y, inner_w, OPTIONS_ROW_H))
        doc.add('<circle cx="%d" cy="%d" r="17" fill="#ffffff" opacity="0.8"/>' % (inner_x + 26, y + OPTIONS_ROW_H // 2))
        doc.add(options_icon(kind, inner_x + 26, y + OPTIONS_ROW_H // 2))
    # the foot: a line, and the well of the credits button (top-left at 553, 393)
    foot = OPTIONS_ROW_Y + OPTIONS_ROW_GAP * 4
    doc.add('<path d="M%d %d H%d" stroke="#e0c890" stroke-width="2" stroke-linecap="round"/>' % (
        inner_x + 12, foot - 4, inner_x + inner_w - 12))
    doc.add('<rect x="%d" y="%d" width="%d" height="%d" rx="20" fill="#e8eefc" opacity="0.9"/>' % (
        inner_x, foot + 4, inner_w, 424 - foot))
    for side in (-1, 1):
        for k in range(3):
            gx = 603 + side * (72 + 18 * k)  # beside the 100 pixels of the button
            doc.add('<circle cx="%d" cy="%d" r="%s" fill="#f0a030" opacity="%s"/>' % (
                gx, foot + 4 + (424 - foot) // 2, fmt(4 - k), fmt(0.8 - 0.2 * k)))
    doc.add('<rect x="%d" y="%d" width="%d" height="%d" rx="26" fill="none" stroke="#ffffff" stroke-width="2" '
            'opacity="0.6" transform="translate(3 3) scale(0.992)"/>' % (cx, cy, cw, ch))
    return doc.svg()


# ---- hint pictures ------------------------------------------------------------------------------

def mini_board(doc, cells, x0=0, y0=0, tile_col=None, layers=None, arrows=()):
    """Cells given as rows of piece codes: ints are gem frames, 'v','r','b','z' bugs, 'L' locked,
    'c' coin, 'w' wildcard, 'm' medical item, 'B' bomb."""
    tc = tile_col or board.tile_colours()[10]
    out = []
    for ry, row in enumerate(cells):
        for cx, p in enumerate(row):
            x, y = x0 + 48 * cx, y0 + 48 * ry
            layer = (layers or {}).get((cx, ry))
            if layer:
                pic = board.gunk() if layer == "gunk" else board.armour()
                out.append('<g transform="translate(%d %d)">%s</g>' % (x, y, embed(pic)))
            else:
                out.append(board.tile(doc, tc, 0).replace('<g transform="translate(0 0)">',
                                                          '<g transform="translate(%d %d)">' % (x, y), 1))
            items = p if isinstance(p, tuple) else (p,)
            for q in items:
                out.append('<g transform="translate(%d %d)">%s</g>' % (x, y, piece(doc, q)))
    for (ax, ay, dx, dy) in arrows:
        out.append(swap_arrow(x0 + 48 * ax + 24, y0 + 48 * ay + 24, dx, dy))
    return "".join(out)


def piece(doc, q):
    if q is None or q == ".":
        return ""
    if isinstance(q, int):
        col, kind = board.GEMS[q]
        return board.draw_gem(doc, kind, PAL[col])
    return {"v": lambda: bugs.vadoviraza(doc), "r": lambda: bugs.razovuru(doc), "b": lambda: bugs.rodovadi(doc),
            "B2": lambda: bugs.rodovadi(doc, agit=1.0, tilt=-6), "z": lambda: bugs.zadovav(doc, arm_r=1.0),
            "z2": lambda: bugs.zadovav(doc, arm_l=1.0), "V": lambda: bugs.vadoviraza(doc, swell=0.9),
            "L": lambda: _lock(doc), "c": lambda: bonuses.coin_frame(doc, 0), "w": lambda: board.wildcard(doc, 0, 0),
            "m": lambda: board.medical_item(doc, 0, 0), "B": lambda: _bonus(doc, "horiz"),
            "F": lambda: _bonus(doc, "fresh")}[q]()


_EMBEDS = [0]


def embed(svg):
    """The inside of another picture's document, its ids made unique here."""
    _EMBEDS[0] += 1
    p = "e%d_" % _EMBEDS[0]
    inner = svg.split(">", 1)[1].rsplit("</svg>", 1)[0]
    return inner.replace('id="', 'id="' + p).replace("url(#", "url(#" + p)


def _lock(doc):
    return embed(board.lock())


def _bonus(doc, kind):
    return embed(bonuses.bomb("horiz") if kind == "horiz" else bonuses.fresh_start())


def swap_arrow(x, y, dx, dy):
    ang = math.degrees(math.atan2(dy, dx))
    return ('<g transform="translate(%s %s) rotate(%s)"><path d="M-6 -5 L18 -5 L18 -11 L32 0 L18 11 L18 5 L-6 5 Z" '
            'fill="#ffffff" stroke="%s" stroke-width="2" stroke-linejoin="round"/></g>') % (fmt(x), fmt(y), fmt(ang), OUTLINE)


# The picture of each hint scroll: (rows of pieces, cells with gunk or hard gunk, swap arrows, extra)
HINTS = {
    1: ([[0, 4, 0], [4, 0, 4]], {}, [(1, 0, 0, 1)], None),                       # swap to line up three
    2: ([[1, 1, 4, 1], [4, 2, 1, 3]], {}, [(2, 1, 0, -1)], None),                # runs of four and five
    3: ([[7, 7, 9], [9, 8, 7]], {}, [(2, 0, 0, 1)], "clock"),                    # mind the clock
    4: ([[0, 0, 4], [2, 3, 0]], {(0, 0): "armour", (1, 0): "armour", (2, 0): "gunk"}, [(2, 1, 0, -1)], None),
    5: ([["r", 3, "r"], [5, "r", 5]], {}, [(1, 1, 0, -1)], None),                 # yellow bugs
    6: ([["m", 2, 2], [4, "m", 5]], {}, (), None),                               # medical bags
    7: ([[(1, "L"), 1, 6], [6, 2, 1]], {}, [(2, 0, 0, 1)], None),                # locks
    8: ([[0, 0, 0, "w"], [3, 1, 3, 2]], {}, (), None),                           # candies
    9: ([[3, "c", 3], [0, 3, 5]], {}, [(1, 0, 0, 1)], None),                     # coins
    10: ([["b", "B2", "b"], [0, 1, 0]], {}, (), None),                           # angry blue bugs
    13: ([[0, 0, 0, "B"], [3, 1, 3, 2]], {}, (), None),                          # bombs
    14: ([["v", 1, "V"], [2, "v", 3]], {}, (), None),                            # puffer bugs
    15: ([["z", "z2", 2], [1, 3, 1]], {}, (), None),                             # sticky bugs
    17: ([[4, 1, 4], [2, 4, 3]], {}, [(0, 1, 1, 0)], "slide"),                   # slide mode
}


def hint_picture(n):
    # 150 by 96: centred 50 pixels under the heading, it must end above the first text line
    cells, layers, arrows, extra = HINTS[n]
    cols = len(cells[0])
    k = min(0.8, 124.0 / (48 * cols))
    bw, bh = 48 * cols * k, 96 * k
    x0, y0 = (150 - bw) / 2, (96 - bh) / 2
    doc = Doc(150, 96)
    doc.add('<rect x="1" y="1" width="148" height="94" rx="11" fill="#f0dca8" stroke="#b08850" stroke-width="2"/>')
    doc.add('<g transform="translate(%s %s) scale(%s)">%s</g>' % (fmt(x0), fmt(y0), fmt(k),
                                                                  mini_board(doc, cells, 0, 0, layers=layers, arrows=arrows)))
    doc.add('<rect x="%s" y="%s" width="%s" height="%s" rx="4" fill="none" stroke="#f0a030" stroke-width="3.5"/>' % (
        fmt(x0 - 2), fmt(y0 - 2), fmt(bw + 4), fmt(bh + 4)))
    doc.add('<rect x="%s" y="%s" width="%s" height="%s" rx="5" fill="none" stroke="%s" stroke-width="1.4"/>' % (
        fmt(x0 - 4), fmt(y0 - 4), fmt(bw + 8), fmt(bh + 8), OUTLINE))
    if extra == "clock":
        doc.add('<g transform="translate(118 2)"><circle cx="15" cy="15" r="13" fill="#fff" stroke="%s" '
                'stroke-width="2.5"/><path d="M15 7 V15 L21 18" fill="none" stroke="#e8383d" stroke-width="2.5" '
                'stroke-linecap="round"/></g>' % OUTLINE)
    if extra == "slide":
        doc.add('<rect x="%s" y="%s" width="%s" height="%s" fill="#a8e0ff" opacity="0.35"/>' % (
            fmt(x0), fmt(y0 + bh / 2), fmt(bw), fmt(bh / 2)))
    return doc.svg()


def pictures():
    out = []
    for i in range(10):
        out.append((G + "backgrounds/bg%02d.png" % (i + 1), (lambda i=i: background(i))))
    out.append((G + "backgrounds/slide_mode.jpg", slide_mode))
    out.append((G + "Options/Options.jpg", options_background))
    out += [(G + "LevelComplete/Level_Complete.png", level_complete), (G + "LevelComplete/line.png", divider),
            (G + "LevelComplete/best.png", best_badge), (G + "dialogs/tutorial.png", scroll),
            (G + "GameScreen/InGameMenu.png", in_game_menu), (G + "instructions/instructions.jpg", instructions)]
    for n in HINTS:
        out.append((G + "Tutorial/Hint%d.png" % n, (lambda n=n: hint_picture(n))))
    out += [(G + "loading/loadingscreen.png", loading_screen), (G + "loading/LoadingBar.png", lambda: loading_bar("full")),
            (G + "loading/LoadingBarempty.png", lambda: loading_bar("empty")),
            (G + "loading/LoadingBarfinal.png", lambda: loading_bar("final")),
            (G + "loading/loading.png", loading_caption),
            (G + "loading/click_continue.png", lambda: click_continue(False)),
            (G + "loading/click_continueMO.png", lambda: click_continue(True))]
    # the buttons of level play: the menu and done buttons, the in-game menu's and the OK button
    out += button_set("Menu", 100, 34, "#3fbf4f", ("normal", "MO"))
    out.append((M + "menu_down.png", lambda: button(100, 34, "#3fbf4f", "down")))
    # the "Done" caption is drawn on the panel under the button: a see-through dome
    out += [(M + n + ".png", (lambda st=st: glass_button(48, 46, "#ff7a30", st)))
            for n, st in (("DoneButton", "normal"), ("DoneButtonMO", "MO"), ("DoneButton_down", "down"))]
    out += button_set("button", 170, 44, "#3a7bd5", ("normal", "MO", "down"))
    out += button_set("OK", 130, 44, "#3fbf4f", ("normal", "MO", "down"))
    out += widget_pictures()
    return out

# ---- dialogs and shared widgets -------------------------------------------------------------

def dialog(w, h, header_h=0, colour="#3a7bd5"):
    """Cream card with a coloured header band for the white header text; body text is black."""
    doc = Doc(w, h)
    d = rect_path(6, 6, w - 14, h - 14, 22)
    doc.add('<path d="%s" fill="%s" opacity="0.35" transform="translate(4 5)"/>' % (d, OUTLINE))
    doc.add('<path d="%s" fill="%s"/>' % (d, doc.linear([(0, "#fffdf4"), (1, "#fbeccb")])))
    if header_h:
        cp = doc.clip('<path d="%s"/>' % d)
        doc.add('<rect x="0" y="0" width="%d" height="%d" fill="%s" clip-path="%s"/>' % (
            w, header_h, doc.linear([(0, lighten(colour, 0.2)), (1, darken(colour, 0.15))]), cp))
        doc.add('<line x1="8" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="2"/>' % (header_h, w - 8, header_h, OUTLINE))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="6"/>' % (d, "#f0a030"))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="2"/>' % (d, OUTLINE))
    return doc


def congrats_dialog(w, h, header_h):
    doc = dialog(w, h, header_h, "#ff9a20")
    r = random.Random(w)
    for _ in range(14):
        x, y = r.uniform(24, w - 24), r.uniform(header_h + 16, h - 24)
        doc.add('<path d="%s" fill="%s" opacity="0.35"/>' % (
            rounded_poly(star_points(x, y, r.uniform(4, 8), 2.2, 5), 0.6), r.choice(["#ffd23f", "#f26bb5", "#2fd0e0"])))
    return doc.svg()


def header_text(s, w, colour):
    doc = Doc(w, 56)
    doc.add(text(w / 2, 42, s, 40, colour, stroke=OUTLINE, sw=5, **TITLE_FONT))
    return doc.svg()


def list_arrow(up, state):
    doc = Doc(32, 26)
    c = "#3a7bd5" if state == "normal" else "#6aa8ff"
    pts = [(16, 3), (29, 22), (3, 22)] if up else [(3, 4), (29, 4), (16, 23)]
    doc.add(shiny(doc, rounded_poly(pts, 3), c, width=2))
    return doc.svg()


# The options draw their box 43 pixels right of the sliders' x, where the "Full Screen"
# label ends: the box and its tick stand 12 pixels into their pictures, clear of the label.
CHECK_PAD = 12


def checkbox(mo):
    doc = Doc(28 + CHECK_PAD, 28)
    doc.add(shiny(doc, rect_path(2 + CHECK_PAD, 2, 24, 24, 6), "#fffdf4" if not mo else "#fff2b0", width=2,
                  hl=(10 + CHECK_PAD, 8, 8, 4)))
    return doc.svg()


def tick():
    doc = Doc(28 + CHECK_PAD, 28)
    d = "M%d 15 L%d 22 L%d 5" % (5 + CHECK_PAD, 11 + CHECK_PAD, 24 + CHECK_PAD)
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>' % (d, OUTLINE))
    doc.add('<path d="%s" fill="none" stroke="#3fbf4f" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>' % d)
    return doc.svg()


# The sliders stand at the options' y (181, 234, 287) with their labels' line 20 pixels
# lower: the bar and the dot (drawn from the slider's y) are centred on that line, and the
# bar picture's height is the slider's active area.
SLIDER_LINE = 20


def slider_bar():
    # wide enough for the options card: from x 610 it ends inside the card's right edge
    doc = Doc(170, 2 * SLIDER_LINE + 4)
    top = SLIDER_LINE - 6
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (rect_path(2, top, 166, 12, 6), "#2a3f73", OUTLINE))
    doc.add('<path d="%s" fill="#ffffff" opacity="0.25"/>' % rect_path(8, top + 2, 154, 3, 1.5))
    return doc.svg()


def slider_dot():
    doc = Doc(26, 2 * SLIDER_LINE)
    doc.add(shiny(doc, circle_path(13, SLIDER_LINE, 10.5), "#ffd23f", width=2))
    return doc.svg()


def listbox_panel():
    """The office's clipboard behind its disease list: the list's lines sit on the paper
    from (46, 132), 212 by 228; the scroll bar runs down its left edge."""
    w, h = 300, 412
    doc = Doc(w, h)
    board = rect_path(14, 22, w - 22, h - 30, 20)
    doc.add('<path d="%s" fill="%s" opacity="0.35" transform="translate(4 5)"/>' % (board, OUTLINE))
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (board, doc.linear(
        [(0, "#e0a060"), (1, "#a8642c")]), OUTLINE))
    doc.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="1.5" opacity="0.3"/>' % rect_path(
        19, 27, w - 32, h - 40, 16))
    paper = rect_path(30, 54, w - 54, h - 76, 8)
    doc.add('<path d="%s" fill="%s" opacity="0.25" transform="translate(2 3)"/>' % (paper, OUTLINE))
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (paper, doc.linear(
        [(0, "#fffdf4"), (1, "#f6ebd0")]), darken("#f6ebd0", 0.3)))
    # the chart's heading: a red cross on a soft band above the list
    doc.add('<path d="%s" fill="%s" opacity="0.9"/>' % (rect_path(46, 76, 212, 40, 10), doc.linear(
        [(0, "#bfe6ff"), (1, "#8ccaf5")])))
    cross = "M%d %d h8 v-8 h8 v8 h8 v8 h-8 v8 h-8 v-8 h-8 Z" % (62, 92)
    doc.add(shiny(doc, cross, "#e8383d", width=1.5))
    doc.add(text(172, 104, "PATIENT CHART", 19, "#ffffff", stroke="#2a5a98", sw=4, **TITLE_FONT))
    # a margin and faint rules between the list's lines (35 pixels apart in the office's font)
    doc.add('<line x1="40" y1="124" x2="40" y2="%d" stroke="#f26b6b" stroke-width="1.2" opacity="0.6"/>' % (h - 26))
    for y in range(132, 343, 35):
        doc.add('<line x1="46" y1="%d" x2="258" y2="%d" stroke="#7fb0e0" stroke-width="1" opacity="0.35"/>' % (y, y))
    # the clip
    doc.add(shiny(doc, rect_path(110, 6, 80, 34, 9), "#c0c6d4", width=2))
    doc.add('<path d="%s" fill="%s"/>' % (rect_path(132, 12, 36, 10, 5), darken("#c0c6d4", 0.55)))
    return doc.svg()


# The player manager stands centred: its card is 520 high, so its top is at y 40, where
# the header band holds the caption (its top at y 65); the eight lines of the list begin
# at y 132, 35 pixels apart, 40 pixels in from the card's sides. The band ends 8 pixels
# above the first line, so that the chosen name's highlight does not run into it.
CHOOSE_PLAYER = (460, 520, 84)


def choose_player():
    w, h, band = CHOOSE_PLAYER
    # a sky blue band, light enough for the caption's dark blue
    doc = dialog(w, h, band, "#5cb0f5")
    top = 132 - (600 - h) // 2
    # Every line a box of its own, a shade darker every other line, with a thin gap between
    # them: each name sits inside a box, however many players there are.
    for k in range(8):
        y = top + 1 + 35 * k
        doc.add('<rect x="40" y="%d" width="%d" height="33" rx="6" fill="#dfe8f8" opacity="%s"/>' % (
            y + 1, w - 80, "0.8" if k % 2 == 0 else "0.45"))
    return doc.svg()


def traction_bar():
    """The scroll bar's slider: an enamel grip with three ridges, as wide as the arrows."""
    doc = Doc(26, 44)
    doc.add(shiny(doc, rect_path(2, 2, 22, 40, 8), "#3a7bd5", width=2))
    for y in (15, 22, 29):
        doc.add('<line x1="8" y1="%d" x2="18" y2="%d" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % (
            y, y, darken("#3a7bd5", 0.5)))
        doc.add('<line x1="8" y1="%d" x2="18" y2="%d" stroke="#ffffff" stroke-width="1" stroke-linecap="round" '
                'opacity="0.6"/>' % (y + 1.5, y + 1.5))
    return doc.svg()


def widget_pictures():
    out = [(G + "dialogs/CongratsDialog.png", lambda: congrats_dialog(440, 380, 112)),
           (G + "dialogs/Simple.png", lambda: dialog(420, 270).svg()),
           (G + "dialogs/error_text.png", lambda: header_text("OOPS!", 240, "#ff6a5a")),
           (G + "dialogs/confirm_text.png", lambda: header_text("ARE YOU SURE?", 340, "#ffd23f")),
           # a bright green band, light enough for the caption's dark blue
           (G + "Player Manager/enteryourname.png", lambda: dialog(440, 250, 70, "#64e470").svg()),
           (G + "Player Manager/chooseplayer.png", choose_player)]
    out += button_set("buttonsmall", 104, 36, "#3a7bd5", ("normal", "MO", "down"))
    # The dialog buttons press in their own colour.
    for stem, col in [("Yes", "#3fbf4f"), ("No", "#e8383d"), ("Cancel", "#8a94a8")]:
        out += button_set(stem, 130, 44, col, ("normal", "MO", "down"))
    for stem, col in [("Create", "#3fbf4f"), ("Delete", "#e8383d"), ("SelectionCancel", "#8a94a8")]:
        out += button_set(stem, 130, 44, col, ("normal", "MO"))
    out += [(M + "top_arrow.png", lambda: list_arrow(True, "normal")), (M + "top_arrowMO.png", lambda: list_arrow(True, "MO")),
            (M + "bot_arrow.png", lambda: list_arrow(False, "normal")), (M + "bot_arrowMO.png", lambda: list_arrow(False, "MO")),
            (M + "checkbox.png", lambda: checkbox(False)), (M + "checkboxMO.png", lambda: checkbox(True)),
            (M + "tick.png", tick),
            (G + "Options/slider.png", slider_bar), (G + "Options/Dot.png", slider_dot),
            (G + "office/listbox.png", listbox_panel), (G + "office/traction bar.png", traction_bar)]
    return out
