"""The title screen: the surgery's waiting room with the doctor's swing doors, the
ceiling fan's blades, the logo, the glow behind the pressed play sign and the four
menu buttons (the play sign, the door plate's button, the options tag, the exit sign)."""
import math
import random

from svgkit import OUTLINE, PAL, Doc, darken, fmt, lighten, mix, rect_path, shiny, text
import board

G = "graphics/title/"
M = "menus/"
TITLE_FONT = dict(family="League Spartan", weight="900")

# Where the game draws the pieces (top-left corners, sizes): the pictures must agree.
DOOR_X, DOOR_Y, DOOR_W, DOOR_H = 416, 343, 149, 78
DOOR_FRAMES = 8
FLOOR_Y = 470  # the doorway reaches the floor here
BLADES_X, BLADES_Y, BLADES_W, BLADES_H = 481, 1, 280, 100
BLADE_FRAMES = 7
PLAY_X, PLAY_Y, PLAY_W, PLAY_H = 388, 297, 205, 46
PLATE_X, PLATE_Y, PLATE_W, PLATE_H = 246, 396, 154, 112  # the door plate the welcome is written on
CHANGE_X, CHANGE_Y, CHANGE_W, CHANGE_H = 248, 459, 150, 40

WALL = "#8fd3c8"
WALL_LOW = "#5fb0a8"
FLOOR_A, FLOOR_B = "#f3e2c0", "#d9b98a"
ROOM_LIGHT = "#fff1b8"


# ---- the room --------------------------------------------------------------------------------

def _room_behind(doc):
    """What shows through the doorway: the doctor's bright office."""
    x0, y0, w, h = DOOR_X, DOOR_Y - 40, DOOR_W, FLOOR_Y - DOOR_Y + 40
    doc.add('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (x0, y0, w, h, doc.linear(
        [(0, "#fff8d8"), (0.6, ROOM_LIGHT), (1, "#f0c870")])))
    # the office's window and the corner of the desk, far away
    doc.add('<rect x="%d" y="%d" width="44" height="34" rx="4" fill="#bfe8ff" stroke="%s" stroke-width="2"/>' % (
        x0 + 20, y0 + 14, OUTLINE))
    doc.add('<path d="M%d %d h44 M%d %d v34" stroke="%s" stroke-width="2"/>' % (
        x0 + 20, y0 + 31, x0 + 42, y0 + 14, OUTLINE))
    doc.add('<rect x="%d" y="%d" width="70" height="20" rx="3" fill="#b0703c" stroke="%s" stroke-width="2"/>' % (
        x0 + 70, FLOOR_Y - 34, OUTLINE))
    doc.add('<rect x="%d" y="%d" width="%d" height="14" fill="#e8c890"/>' % (x0, FLOOR_Y - 14, w))


def _wall(doc):
    doc.add('<rect width="800" height="%d" fill="%s"/>' % (FLOOR_Y, doc.linear([(0, lighten(WALL, 0.25)), (1, WALL)])))
    # soft wallpaper of little crosses and hearts: it is a surgery after all
    r = random.Random(26)
    for _ in range(70):
        x, y = r.uniform(0, 800), r.uniform(70, FLOOR_Y - 80)
        if r.random() < 0.5:
            doc.add('<path d="M%s %s h10 M%s %s v10" stroke="#ffffff" stroke-width="3" stroke-linecap="round" '
                    'opacity="0.28"/>' % (fmt(x - 5), fmt(y), fmt(x), fmt(y - 5)))
        else:
            d, _ = board.gem_shape("heart", 0, 0, 0.35)
            doc.add('<path d="%s" transform="translate(%s %s)" fill="#ffffff" opacity="0.22"/>' % (d, fmt(x), fmt(y)))
    # the wainscot and its rail
    doc.add('<rect y="%d" width="800" height="%d" fill="%s"/>' % (
        FLOOR_Y - 88, 88, doc.linear([(0, WALL_LOW), (1, darken(WALL_LOW, 0.15))])))
    for x in range(8, 800, 40):
        doc.add('<rect x="%d" y="%d" width="30" height="66" rx="4" fill="none" stroke="%s" stroke-width="2" '
                'opacity="0.5"/>' % (x, FLOOR_Y - 78, darken(WALL_LOW, 0.3)))
    doc.add('<rect y="%d" width="800" height="10" fill="%s" stroke="%s" stroke-width="2"/>' % (
        FLOOR_Y - 92, doc.linear([(0, "#fff3d6"), (1, "#e0c08a")]), OUTLINE))
    # the ceiling band the fan hangs from
    doc.add('<rect width="800" height="18" fill="%s"/>' % doc.linear([(0, "#fffaf0"), (1, "#e8dcc0")]))
    doc.add('<rect y="18" width="800" height="4" fill="%s"/>' % darken(WALL, 0.25))
    # the fan's rod: the blades turn at its foot
    cx = BLADES_X + BLADES_W / 2
    doc.add('<rect x="%s" y="0" width="8" height="42" fill="%s" stroke="%s" stroke-width="2"/>' % (
        fmt(cx - 4), doc.linear([(0, "#d0d6e0"), (1, "#8a94a8")], x2=1, y2=0), OUTLINE))


def _floor(doc):
    doc.add('<rect y="%d" width="800" height="%d" fill="%s"/>' % (FLOOR_Y, 600 - FLOOR_Y, FLOOR_A))
    # checker tiles in perspective towards the doorway
    vx = DOOR_X + DOOR_W / 2
    rows = [FLOOR_Y, 492, 520, 556, 600]
    for i in range(len(rows) - 1):
        ya, yb = rows[i], rows[i + 1]
        for k in range(-14, 15):
            if (k + i) % 2:
                continue
            def at(y, kk):
                t = (y - FLOOR_Y + 40) / 170.0
                return vx + kk * 46 * t
            doc.add('<path d="M%s %d L%s %d L%s %d L%s %d Z" fill="%s"/>' % (
                fmt(at(ya, k)), ya, fmt(at(ya, k + 1)), ya, fmt(at(yb, k + 1)), yb, fmt(at(yb, k)), yb, FLOOR_B))
    doc.add('<rect y="%d" width="800" height="6" fill="%s" opacity="0.5"/>' % (FLOOR_Y, OUTLINE))


def _doorway(doc):
    """The frame round the swing doors, with the light spilling onto the floor."""
    x0, y0 = DOOR_X, DOOR_Y - 40
    w, h = DOOR_W, FLOOR_Y - y0
    doc.add('<path d="M%d %d L%d %d L%d 600 L%d 600 Z" fill="%s" opacity="0.55"/>' % (
        x0, FLOOR_Y, x0 + w, FLOOR_Y, x0 + w + 60, x0 - 60, ROOM_LIGHT))
    _room_behind(doc)
    frame = "#b0703c"
    for d in ('M%d %d h%d v%d h-12 v-%d h-%d v%d h-12 Z' % (x0 - 12, y0 - 12, w + 24, h + 12, h, w, h),):
        doc.add(shiny(doc, d, frame, width=2.5))
    doc.add('<rect x="%d" y="%d" width="%d" height="3" fill="%s" opacity="0.5"/>' % (x0, y0, w, OUTLINE))


def _waiting_room(doc):
    """A bench, a pot plant, a heart chart and a clock: the doctor is expected."""
    # bench on the left
    doc.add('<rect x="40" y="%d" width="170" height="18" rx="6" fill="%s" stroke="%s" stroke-width="2.5"/>' % (
        FLOOR_Y - 14, doc.linear([(0, "#ff9a6a"), (1, "#e0603a")]), OUTLINE))
    doc.add('<rect x="40" y="%d" width="170" height="30" rx="8" fill="%s" stroke="%s" stroke-width="2.5"/>' % (
        FLOOR_Y - 50, doc.linear([(0, "#ffb080"), (1, "#f07848")]), OUTLINE))
    for x in (52, 190):
        doc.add('<rect x="%d" y="%d" width="8" height="36" fill="#8a94a8" stroke="%s" stroke-width="2"/>' % (
            x, FLOOR_Y + 2, OUTLINE))
    # pot plant between the plate and the doorway's right
    px = 600
    doc.add('<path d="M%d %d l8 40 h28 l8 -40 Z" fill="#e8703a" stroke="%s" stroke-width="2.5"/>' % (
        px, FLOOR_Y - 4, OUTLINE))
    for a, c in ((-40, "#3fbf4f"), (-10, "#5ad060"), (20, "#3aa848"), (50, "#5ad060")):
        doc.add('<ellipse cx="%d" cy="%d" rx="10" ry="34" transform="rotate(%d %d %d)" fill="%s" stroke="%s" '
                'stroke-width="2"/>' % (px + 22, FLOOR_Y - 38, a, px + 22, FLOOR_Y - 6, c, OUTLINE))
    # a chart of Nib's heart beat on the wall to the right
    doc.add('<rect x="612" y="196" width="150" height="104" rx="8" fill="#ffffff" stroke="%s" stroke-width="3"/>' % OUTLINE)
    pts = "M622 252 h30 l8 -28 l10 52 l10 -40 l8 16 h64"
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (pts, PAL["red"]))
    doc.add(text(687, 290, "NIB", 16, PAL["navy"], **TITLE_FONT))
    # the clock over the bench
    doc.add('<circle cx="125" cy="300" r="0" fill="none"/>')


def _plate(doc):
    """The brass plate the game writes the doctor's name on, beside the doors."""
    x, y, w, h = PLATE_X, PLATE_Y, PLATE_W, PLATE_H
    doc.add('<path d="%s" fill="%s" opacity="0.35" transform="translate(4 5)"/>' % (rect_path(x, y, w, h, 12), OUTLINE))
    doc.add(shiny(doc, rect_path(x, y, w, h, 12), "#e8b84a", hl=(x + w * 0.3, y + 10, w * 0.5, 16), width=2.5))
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (
        rect_path(x + 8, y + 8, w - 16, 60, 8), doc.linear([(0, "#fffaf0"), (1, "#f4e6c4")]), darken("#e8b84a", 0.4)))
    for sx, sy in ((x + 7, y + 7), (x + w - 7, y + 7)):
        doc.add('<circle cx="%d" cy="%d" r="3" fill="%s" stroke="%s" stroke-width="1"/>' % (sx, sy, "#fff3d6", OUTLINE))


def title_background():
    doc = Doc(800, 600)
    _wall(doc)
    _floor(doc)
    _doorway(doc)
    _waiting_room(doc)
    _plate(doc)
    # a soft vignette keeps the eye on the doors
    doc.add('<rect width="800" height="600" fill="%s"/>' % doc.radial(
        [(0.55, "#000010", 0.0), (1, "#000010", 0.3)], 0.6, 0.55, 0.8))
    return doc.svg()


# ---- the swing doors -------------------------------------------------------------------------

def _door_leaf(doc, x, y, w, h, left, shade):
    """One swinging leaf seen as it turns: `w` shrinks as the door swings away."""
    if w < 2:
        return
    col = mix("#e8f4ff", "#8aa0c0", shade)
    d = rect_path(x, y, w, h, min(6, w / 3))
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2.5"/>' % (d, doc.linear(
        [(0, lighten(col, 0.3)), (1, darken(col, 0.15))], x2=1, y2=0), OUTLINE))
    # the round window of a surgery door, squeezed as the leaf turns
    if w > 12:
        cx = x + w / 2
        doc.add('<ellipse cx="%s" cy="%s" rx="%s" ry="14" fill="%s" stroke="%s" stroke-width="2"/>' % (
            fmt(cx), fmt(y + 30), fmt(w * 0.26), mix("#9ad8ff", "#4a78b0", shade), OUTLINE))
        doc.add('<ellipse cx="%s" cy="%s" rx="%s" ry="5" fill="#ffffff" opacity="0.55"/>' % (
            fmt(cx - w * 0.08), fmt(y + 25), fmt(w * 0.1)))
    # the push plate by the middle edge
    px = x + w - 8 if left else x + 3
    if w > 18:
        doc.add('<rect x="%s" y="%s" width="5" height="22" rx="2" fill="#d0d6e0" stroke="%s" stroke-width="1.5"/>' % (
            fmt(px), fmt(y + 48), OUTLINE))


def doors():
    doc = Doc(DOOR_W * DOOR_FRAMES, DOOR_H)
    half = DOOR_W / 2.0
    for f in range(DOOR_FRAMES):
        ox = f * DOOR_W
        t = f / (DOOR_FRAMES - 1.0)
        # the room's light behind the opening leaves
        doc.add('<rect x="%d" y="0" width="%d" height="%d" fill="%s"/>' % (ox, DOOR_W, DOOR_H, doc.linear(
            [(0, "#fff8d8"), (1, ROOM_LIGHT)])))
        doc.add('<rect x="%d" y="%d" width="70" height="20" rx="3" fill="#b0703c" stroke="%s" stroke-width="2"/>' % (
            ox + 70, DOOR_H - 22, OUTLINE))
        w = half * math.cos(t * math.pi / 2 * 0.96)
        shade = t * 0.6
        _door_leaf(doc, ox + 1, 1, w - 1, DOOR_H - 2, True, shade)
        _door_leaf(doc, ox + DOOR_W - w, 1, w - 1, DOOR_H - 2, False, shade)
    return doc.svg()


# ---- the fan's blades ------------------------------------------------------------------------

def blades():
    doc = Doc(BLADES_W * BLADE_FRAMES, BLADES_H)
    cx, cy = BLADES_W / 2.0, 44.0
    reach, tilt = 128.0, 0.22
    wood = "#c08850"
    for f in range(BLADE_FRAMES):
        ox = f * BLADES_W
        # four blades: a quarter turn over the cycle brings the picture back to frame 0
        base = f * 90.0 / BLADE_FRAMES
        parts = []
        for k in range(4):
            a = math.radians(base + k * 90.0)
            depth = math.sin(a)  # blades nearer the viewer are drawn last
            tip = (cx + reach * math.cos(a), cy + reach * tilt * math.sin(a))
            side = (-math.sin(a), math.cos(a) * tilt)
            wbase, wtip = 8.0, 18.0
            p = [(cx + side[0] * wbase + ox, cy + side[1] * wbase * 2),
                 (tip[0] + side[0] * wtip + ox, tip[1] + side[1] * wtip * 2),
                 (tip[0] - side[0] * wtip + ox, tip[1] - side[1] * wtip * 2),
                 (cx - side[0] * wbase + ox, cy - side[1] * wbase * 2)]
            d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in p) + " Z"
            col = mix(lighten(wood, 0.2), darken(wood, 0.25), (1 - depth) / 2)
            parts.append((depth, '<path d="%s" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (
                d, col, OUTLINE)))
        for depth, s in sorted(parts):
            if depth < 0:
                doc.add(s)
        # the motor housing between the far and the near blades
        doc.add('<ellipse cx="%s" cy="%s" rx="22" ry="12" fill="%s" stroke="%s" stroke-width="2.5"/>' % (
            fmt(ox + cx), fmt(cy - 4), doc.linear([(0, "#eef2f8"), (1, "#8a94a8")]), OUTLINE))
        doc.add('<ellipse cx="%s" cy="%s" rx="10" ry="5" fill="%s" stroke="%s" stroke-width="2"/>' % (
            fmt(ox + cx), fmt(cy + 8), PAL["gold"], OUTLINE))
        for depth, s in sorted(parts):
            if depth >= 0:
                doc.add(s)
    return doc.svg()


# ---- the logo ----------------------------------------------------------------------------------

def main_logo():
    w, h = 380, 190
    doc = Doc(w, h)
    gold = doc.linear([(0, "#fff27a"), (0.5, "#ffd23f"), (1, "#ff8a20")])
    pink = doc.linear([(0, "#ffb0d8"), (0.55, "#f26bb5"), (1, "#c03a88")])
    # "FERROW" on top, "NIB" large below it to the right; the version sits at the lower left
    doc.add(text(190, 70, "FERROW", 66, gold, stroke=OUTLINE, sw=9, **TITLE_FONT))
    doc.add(text(250, 172, "NIB", 104, pink, stroke=OUTLINE, sw=11, **TITLE_FONT))
    # a small red cross between the words
    cx, cy = 86, 118
    cross = ("M%d %d h12 v12 h12 v12 h-12 v12 h-12 v-12 h-12 v-12 h12 Z" % (cx - 6, cy - 18))
    doc.add(shiny(doc, cross, PAL["red"], hl=(cx - 4, cy - 10, 10, 6), width=3))
    # a gem shining beside the name
    doc.add('<g transform="translate(338 82) scale(0.8)">%s</g>' % board.draw_gem(doc, "diamond", PAL["cyan"]))
    return doc.svg()


# ---- the menu buttons --------------------------------------------------------------------------

def play_sign(state):
    """The lit sign over the doors."""
    w, h = PLAY_W, PLAY_H
    doc = Doc(w, h)
    c = {"normal": "#e8383d", "MO": "#ff5a50", "down": "#b02028"}[state]
    off = 2 if state == "down" else 0
    body = rect_path(3, 3 + off, w - 6, h - 7, 12)
    if state != "down":
        doc.add('<path d="%s" fill="%s" transform="translate(0 3)"/>' % (rect_path(3, 3, w - 6, h - 7, 12), darken(c, 0.55)))
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2.5"/>' % (body, doc.linear(
        [(0, lighten(c, 0.3)), (0.5, c), (1, darken(c, 0.25))]), OUTLINE))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="2" opacity="0.8"/>' % (
        rect_path(8, 7 + off, w - 16, h - 15, 8), "#fff3d6" if state != "MO" else "#fff8a0"))
    glow = "#fff8a0" if state == "MO" else "#ffffff"
    doc.add(text(w / 2, 33 + off, "PLAY", 28, glow, stroke=OUTLINE, sw=4, **TITLE_FONT))
    for x in (22, w - 22):
        doc.add('<circle cx="%d" cy="%d" r="5" fill="%s" stroke="%s" stroke-width="1.5"/>' % (
            x, h // 2 + off - 1, "#ffe14a" if state != "down" else "#c09020", OUTLINE))
    return doc.svg()


def play_glow():
    """Behind the pressed sign: its light on the wall."""
    doc = Doc(PLAY_W, PLAY_H)
    doc.add('<rect width="%d" height="%d" rx="16" fill="%s"/>' % (PLAY_W, PLAY_H, doc.radial(
        [(0, "#fff8a0", 0.95), (0.6, "#ffd23f", 0.6), (1, "#ff8a20", 0.0)], 0.5, 0.5, 0.6)))
    return doc.svg()


def plate_button(caption, w, h, colour, state, family=TITLE_FONT, size=17):
    doc = Doc(w, h)
    c = {"normal": colour, "MO": lighten(colour, 0.22), "down": darken(colour, 0.2)}[state]
    off = 2 if state == "down" else 0
    body = rect_path(2, 2 + off, w - 4, h - 6, 9)
    if state != "down":
        doc.add('<path d="%s" fill="%s" transform="translate(0 3)"/>' % (rect_path(2, 2, w - 4, h - 6, 9), darken(c, 0.55)))
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (body, doc.linear(
        [(0, lighten(c, 0.35)), (0.5, c), (1, darken(c, 0.2))]), OUTLINE))
    if state != "down":
        doc.add('<path d="%s" fill="#ffffff" opacity="0.25"/>' % rect_path(6, 4, w - 12, (h - 8) * 0.4, 6))
    fill = "#fff8c0" if state == "MO" else "#ffffff"
    doc.add(text(w / 2, h / 2 + size * 0.36 + off, caption, size, fill, stroke=OUTLINE, sw=3.5, **family))
    return doc.svg()


def _sign(w, h, top, colours, state, radius):
    """A sign plate pressed in `state`: its document, the offset of a pressed plate and
    the caption colour."""
    doc = Doc(w, h)
    c = colours[state]
    off = 2 if state == "down" else 0
    if state != "down":
        doc.add('<path d="%s" fill="%s" transform="translate(0 3)"/>' % (
            rect_path(2, top, w - 4, h - top - 4, radius), darken(c, 0.55)))
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (
        rect_path(2, top + off, w - 4, h - top - 4, radius), doc.linear([(0, lighten(c, 0.3)), (1, darken(c, 0.2))]),
        OUTLINE))
    return doc, off, "#fff8c0" if state == "MO" else "#ffffff"


def exit_sign(state):
    """The green exit sign: a figure running through a door."""
    doc, off, fill = _sign(90, 44, 2, {"normal": "#3fbf4f", "MO": "#5ad868", "down": "#2a9a3a"}, state, 6)
    # the little runner
    doc.add('<g transform="translate(10 %d)" fill="%s" stroke="%s" stroke-width="1">'
            '<circle cx="9" cy="5" r="3.5"/><path d="M7 9 l-4 8 l3 1 l3 -5 l2 4 l-3 7 l3 1 l4 -9 l3 3 l2 -2 l-5 -6 Z"/>'
            '</g>' % (6 + off, fill, OUTLINE))
    doc.add(text(56, 29 + off, "EXIT", 19, fill, stroke=OUTLINE, sw=3, **TITLE_FONT))
    return doc.svg()


def options_tag(state):
    """A clipboard tag hanging on the wall under the fan."""
    w = 112
    doc, off, fill = _sign(w, 50, 8, {"normal": "#3a7bd5", "MO": "#5a98ee", "down": "#2a5aa8"}, state, 8)
    # the clip at its top
    doc.add('<rect x="%d" y="%d" width="30" height="12" rx="3" fill="#d0d6e0" stroke="%s" stroke-width="2"/>' % (
        w / 2 - 15, 2 + off, OUTLINE))
    doc.add(text(w / 2, 36 + off, "OPTIONS", 17, fill, stroke=OUTLINE, sw=3, **TITLE_FONT))
    return doc.svg()


def buttons():
    out = []
    names = {"normal": "", "MO": "MO", "down": "_down"}
    for state, suffix in names.items():
        out.append((M + "play" + suffix + ".png", (lambda s=state: play_sign(s))))
        out.append((M + "change_dr" + suffix + ".png",
                    (lambda s=state: plate_button("CHANGE DOCTOR", CHANGE_W, CHANGE_H, "#b0703c", s, size=15))))
        out.append((M + "options" + suffix + ".png", (lambda s=state: options_tag(s))))
        out.append((M + "exit" + suffix + ".png", (lambda s=state: exit_sign(s))))
    return out


def pictures():
    out = [(G + "title.png", title_background), (G + "mainlogo.png", main_logo),
           (G + "playdown_background.png", play_glow), (G + "doors.png", doors), (G + "blades.png", blades)]
    return out + buttons()
