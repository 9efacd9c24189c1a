"""The start of the game: the studio's splash, and the intro's pictures: a doctor's
classroom, the same room darkened with the projector's light on the screen, the glare of
a flickering frame, the three cartoon strips of Nib's visit, the labels that pop up
around Nib for each ailment, the game's logo and the loading picture the intro ends on."""
import math
import random

from svgkit import (OUTLINE, PAL, Doc, circle_path, darken, ellipse_path, fmt, lighten, rect_path, rounded_poly,
                    shiny, star_points, text)
import board
import campaign
import screens

G = "graphics/"
TITLE_FONT = dict(family="League Spartan", weight="900")
HAND_FONT = dict(family="Comic Neue", weight="bold")

# The cartoon's frames are 640 by 480; the intro shows them at (80, 60) of the screen
# (the strip list's 108, 130 plus the screen's offsets -28, -70).
FW, FH = 640, 480
SCREEN_X, SCREEN_Y = 80, 60

# The call-outs in the intro's order: picture name, the words on it, where its tail points
# (a corner of the label: "l" left, "r" right).
CALLOUTS = [
    ("SneezySniffer", "Sneezy Sniffer", "r"),
    ("PinkEyes", "Pink Eyes", "l"),
    ("ItchyTriggerFinger", "Itchy Trigger Finger", "l"),
    ("KnobbyKnee", "Knobby Knee", "r"),
    ("GoutBout", "Gout Bout", "r"),
    ("BoogieFever", "Boogie Fever", "r"),
    ("PottyMouth", "Potty Mouth", "l"),
    ("CauliflowerEar", "Cauliflower Ear", "r"),
    ("TennisElbow", "Tennis Elbow", "r"),
    ("RumpledPimpleskin", "Rumpled Pimpleskin", "l"),
    ("LousySkierSyndrome", "Lousy Skier Syndrome", "l"),
]


# ---- the classroom ---------------------------------------------------------------------------

def _room(doc, dark):
    """The lecture room around the pull-down screen. `dark`: the lights are off and the
    projector lights the screen."""
    wall, wood = ("#f3e2bc", "#b77a44") if not dark else ("#2a2a4a", "#3a2a2a")
    doc.add('<rect width="800" height="600" fill="%s"/>' % doc.linear([(0, lighten(wall, 0.15)), (1, wall)]))
    # wainscot and floor
    doc.add('<rect y="430" width="800" height="170" fill="%s"/>' % doc.linear([(0, wood), (1, darken(wood, 0.35))]))
    for x in range(0, 800, 64):
        doc.add('<line x1="%d" y1="430" x2="%d" y2="600" stroke="%s" stroke-width="2" opacity="0.5"/>' % (
            x, x, darken(wood, 0.45)))
    doc.add('<rect y="424" width="800" height="10" fill="%s" stroke="%s" stroke-width="2"/>' % (
        lighten(wood, 0.2), OUTLINE))
    # a skeleton on its stand at the left, an eye chart at the right
    bone = "#f8f4e6" if not dark else "#6a6a88"
    sk = ['<g transform="translate(40 120)">']
    sk.append('<path d="M0 430 V60" stroke="%s" stroke-width="5"/>' % darken(bone, 0.5))
    sk.append(shiny(doc, circle_path(0, 40, 26), bone, width=2.5))
    for ex in (-9, 9):
        sk.append('<ellipse cx="%d" cy="38" rx="6" ry="7" fill="%s"/>' % (ex, OUTLINE))
    sk.append('<path d="M-10 54 h20" stroke="%s" stroke-width="3"/>' % OUTLINE)
    for k in range(6):
        y = 86 + k * 16
        sk.append('<path d="M-26 %d q26 -10 52 0" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % (
            y, OUTLINE))
        sk.append('<path d="M-26 %d q26 -10 52 0" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>' % (
            y, bone))
    sk.append('</g>')
    doc.add("".join(sk))
    chart = ['<g transform="translate(734 130) rotate(3)">']
    chart.append('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (
        rect_path(0, 0, 60, 170, 4), "#fffef4" if not dark else "#4a4a66", OUTLINE))
    for k, size in enumerate([28, 20, 15, 11, 8, 6]):
        chart.append(text(30, 34 + k * 25, "EFPTOZ"[k] * max(1, min(k + 1, 4)), size,
                          OUTLINE if not dark else "#22223a"))
    chart.append('</g>')
    doc.add("".join(chart))
    # the screen's case at the top and the pulled-down screen
    doc.add(shiny(doc, rect_path(56, 30, 688, 22, 10), "#8a94a8" if not dark else "#3a4058", width=2))
    if dark:
        lit = doc.radial([(0, "#fff8e0"), (0.7, "#f0e6c8"), (1, "#c8bc9c")], cx=0.5, cy=0.45, r=0.7)
    else:
        lit = doc.linear([(0, "#f4f6fa"), (1, "#dfe3ea")])
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (rect_path(72, 50, 656, 496, 4), lit, OUTLINE))
    doc.add('<rect x="72" y="540" width="656" height="10" fill="%s" stroke="%s" stroke-width="2"/>' % (
        "#8a94a8" if not dark else "#3a4058", OUTLINE))
    doc.add(shiny(doc, circle_path(400, 560, 7), "#c0c6d4" if not dark else "#4a5068", width=2))
    # the students in the front row, seen from behind
    r = random.Random(26)
    hair = ["#5a3a20", "#c8642c", "#2a2a30", "#e8c060", "#8a4a2a", "#3a2a1a"]
    for k in range(7):
        cx = 60 + k * 115 + r.uniform(-15, 15)
        cy = 590 + r.uniform(-8, 8)
        shade = darken(hair[k % len(hair)], 0.6 if dark else 0.0)
        doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (
            rect_path(cx - 52, cy - 4, 104, 40, 20), darken(PAL["blue"] if k % 2 else PAL["green"], 0.65 if dark else 0.1),
            OUTLINE))
        doc.add(shiny(doc, ellipse_path(cx, cy - 22, 30, 32), shade, width=2.5))
    if dark:
        # the projector's beam from behind the room, faint in the dark
        doc.add('<path d="M400 640 L72 50 L728 50 Z" fill="%s"/>' % doc.linear(
            [(0, "#fff8d0", 0.0), (1, "#fff8d0", 0.10)], x1=0, y1=1, x2=0, y2=0))


def classroom():
    doc = Doc(800, 600)
    _room(doc, False)
    doc.add(text(400, 300, "Today's case: Nib", 40, "#c8ccd6", **HAND_FONT))
    return doc.svg()


def backdrop():
    doc = Doc(800, 600)
    _room(doc, True)
    return doc.svg()


def flicker():
    """The glare of a bright frame: a soft light over the screen and its edges."""
    doc = Doc(764, 574)
    doc.add('<rect width="764" height="574" fill="%s"/>' % doc.radial(
        [(0, "#fffbe8", 0.32), (0.55, "#fff4d0", 0.16), (1, "#fff4d0", 0.0)], cx=0.5, cy=0.5, r=0.55))
    return doc.svg()


# ---- the cartoon ------------------------------------------------------------------------------

def _frame_edge(doc):
    """The worn edge of a projected film frame."""
    doc.add('<rect width="%d" height="%d" fill="%s"/>' % (FW, FH, doc.radial(
        [(0, "#000000", 0), (0.75, "#1a1408", 0), (1, "#1a1408", 0.35)], cx=0.5, cy=0.5, r=0.72)))


def _sick(doc, cx, feet, wobble=0.0, sneeze=False, arms=0.15, lift=0.0):
    """Nib as the doctor first meets him: pale green in the face, spots, a red nose, a
    sore toe, and a thermometer sticking out of his mouth."""
    g = ['<g transform="rotate(%s %s %s)">' % (fmt(wobble), fmt(cx), fmt(feet))]
    g.append(campaign._nib(doc, cx, feet, lift, 1.0, arms, blink=sneeze))
    head_c = feet - lift - 58 - 70 - 42
    # a greenish tinge over the face
    g.append('<circle cx="%s" cy="%s" r="37" fill="%s" opacity="0.28"/>' % (fmt(cx), fmt(head_c), PAL["slime"]))
    # a red nose and spots
    g.append(shiny(doc, circle_path(cx, head_c + 2, 7), PAL["red"], width=1.5))
    for dx, dy in [(-22, -12), (20, -16), (-14, 18), (26, 12), (-30, 4)]:
        g.append('<circle cx="%s" cy="%s" r="3.2" fill="#e85a6a" stroke="%s" stroke-width="0.8"/>' % (
            fmt(cx + dx), fmt(head_c + dy), darken("#e85a6a", 0.4)))
    # the thermometer
    g.append('<path d="M%s %s l34 -10" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % (
        fmt(cx + 8), fmt(head_c + 20), OUTLINE))
    g.append('<path d="M%s %s l34 -10" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>' % (
        fmt(cx + 8), fmt(head_c + 20)))
    g.append('<path d="M%s %s l24 -7" stroke="%s" stroke-width="1.5"/>' % (fmt(cx + 12), fmt(head_c + 18.5), PAL["red"]))
    g.append('<circle cx="%s" cy="%s" r="4" fill="%s" stroke="%s" stroke-width="1.5"/>' % (
        fmt(cx + 10), fmt(head_c + 19), PAL["red"], OUTLINE))
    # a bandaged, swollen toe
    g.append(shiny(doc, ellipse_path(cx + 28, feet - lift - 6, 10, 8), "#ff8a8a", width=2))
    g.append('<path d="M%s %s v12" stroke="#ffffff" stroke-width="4"/>' % (fmt(cx + 28), fmt(feet - lift - 12)))
    if sneeze:
        for k in range(7):
            a = math.radians(-60 + k * 20)
            x0, y0 = cx + 14 * math.cos(a), head_c + 6 + 14 * math.sin(a)
            g.append('<circle cx="%s" cy="%s" r="%s" fill="#bfe8ff" stroke="%s" stroke-width="1"/>' % (
                fmt(cx - 40 - 26 * math.cos(a)), fmt(y0 + 10 * math.sin(a)), fmt(3 + k % 3), OUTLINE))
        g.append(text(cx - 90, head_c - 30, "ACHOO!", 30, "#ffffff", stroke=OUTLINE, sw=5, **TITLE_FONT))
    g.append('</g>')
    return "".join(g)


def _street(doc, shift):
    """The road to the doctor's: sky, a fence that scrolls by, the surgery on the right."""
    doc.add('<rect width="%d" height="%d" fill="%s"/>' % (FW, FH, doc.linear([(0, "#8ed0f8"), (1, "#e0f4ff")])))
    for cx, cy in [(110, 70), (420, 50)]:
        x = (cx - shift * 0.3) % (FW + 160) - 80
        for dx, dy, rr in [(0, 0, 26), (30, -12, 30), (60, 0, 24)]:
            doc.add('<circle cx="%s" cy="%d" r="%d" fill="#ffffff" opacity="0.9"/>' % (fmt(x + dx), cy + dy, rr))
    doc.add('<rect y="330" width="%d" height="150" fill="%s"/>' % (FW, doc.linear([(0, "#8ad86a"), (1, "#4fae44")])))
    doc.add('<rect y="380" width="%d" height="60" fill="#c8c0b0" stroke="%s" stroke-width="2"/>' % (FW, OUTLINE))
    for k in range(-1, 13):
        x = k * 60 - shift % 60
        doc.add('<path d="%s" fill="#fff8ec" stroke="%s" stroke-width="2"/>' % (
            rounded_poly([(x, 372), (x, 300), (x + 10, 288), (x + 20, 300), (x + 20, 372)], 2), OUTLINE))
    doc.add('<rect x="0" y="318" width="%d" height="10" fill="#fff8ec" stroke="%s" stroke-width="2"/>' % (FW, OUTLINE))
    # the surgery with its red cross, at the end of the road
    doc.add(shiny(doc, rect_path(470, 150, 170, 232, 6), "#f7d9a8", width=2.5))
    doc.add('<path d="M460 156 L555 96 L650 156 Z" fill="%s" stroke="%s" stroke-width="2.5"/>' % (PAL["red"], OUTLINE))
    doc.add(shiny(doc, rect_path(510, 270, 60, 112, 4), PAL["blue"], width=2))
    doc.add('<circle cx="558" cy="330" r="4" fill="%s"/>' % PAL["gold"])
    cross = "M%d %d h12 v-12 h12 v12 h12 v12 h-12 v12 h-12 v-12 h-12 Z" % (522, 200)
    doc.add('<circle cx="540" cy="206" r="28" fill="#ffffff" stroke="%s" stroke-width="2"/>' % OUTLINE)
    doc.add(shiny(doc, cross, PAL["red"], width=1.5))


def cartoon_arrival():
    """Six frames: Nib trudges along the road to the doctor's, the fence sliding by."""
    doc = Doc(FW * 6, FH)
    for i in range(6):
        doc.add('<g transform="translate(%d 0)"><svg width="%d" height="%d">' % (FW * i, FW, FH))
        _street(doc, i * 10)
        bob = abs(math.sin(math.pi * i / 3)) * 6
        doc.add('<ellipse cx="250" cy="452" rx="40" ry="7" fill="#1c3a1c" opacity="0.3"/>')
        doc.add('<g transform="translate(250 452) scale(0.95) translate(-250 -452)">%s</g>' % _sick(
            doc, 250, 452, wobble=3 * math.sin(math.pi * i / 3), arms=0.1, lift=bob))
        _frame_edge(doc)
        doc.add('</svg></g>')
    return doc.svg()


def _exam_room(doc):
    """The examination room: a height chart on the wall, a stool, a poster of a gem."""
    doc.add('<rect width="%d" height="%d" fill="%s"/>' % (FW, FH, doc.linear([(0, "#d8f4ec"), (1, "#b8e4d8")])))
    doc.add('<rect y="400" width="%d" height="80" fill="%s"/>' % (FW, doc.linear([(0, "#9ad0f0"), (1, "#6aa8d8")])))
    for x in range(0, FW, 40):
        doc.add('<line x1="%d" y1="400" x2="%d" y2="480" stroke="#ffffff" stroke-width="1.5" opacity="0.4"/>' % (x, x))
    doc.add('<path d="%s" fill="#fffef4" stroke="%s" stroke-width="2"/>' % (rect_path(280, 40, 80, 364, 6), OUTLINE))
    for k in range(18):
        y = 56 + k * 19
        doc.add('<line x1="280" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="2"/>' % (
            y, 296 if k % 2 else 306, y, darken("#fffef4", 0.5)))
    # gems on a poster in the corner: the cure to come
    doc.add('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="2"/>' % (rect_path(520, 40, 96, 120, 6), OUTLINE))
    for k, (col, kind) in enumerate(board.GEMS[:4]):
        doc.add('<g transform="translate(%d %d) scale(0.75)">%s</g>' % (
            530 + (k % 2) * 40, 56 + (k // 2) * 46, board.draw_gem(doc, kind, PAL[col])))


def cartoon_ailments():
    """Eight frames: Nib stands in the middle of the examination room, shivering, and
    sneezes once a round; the labels of his ailments pop up around him."""
    doc = Doc(FW * 8, FH)
    for i in range(8):
        doc.add('<g transform="translate(%d 0)"><svg width="%d" height="%d">' % (FW * i, FW, FH))
        _exam_room(doc)
        shiver = 2.5 * math.sin(i * math.pi / 2)
        doc.add('<ellipse cx="320" cy="446" rx="48" ry="8" fill="#1c3a3a" opacity="0.3"/>')
        doc.add('<g transform="translate(320 446) scale(1.25) translate(-320 -446)">%s</g>' % _sick(
            doc, 320, 446, wobble=shiver, sneeze=(i in (5, 6)), arms=0.25 + 0.05 * (i % 2)))
        # sweat drops and fever lines
        for k in range(3):
            a = math.radians(200 + k * 70 + i * 8)
            doc.add('<path d="M%s %s q4 -8 0 -14 q-4 6 0 14 Z" fill="#9ad8ff" stroke="%s" stroke-width="1.2"/>' % (
                fmt(320 + 80 * math.cos(a)), fmt(150 + 60 * math.sin(a)), OUTLINE))
        _frame_edge(doc)
        doc.add('</svg></g>')
    return doc.svg()


# The doctor scene stands in the room the eleven call-outs leave: a column down the middle
# of the frame, widening at its foot (the call-outs' places: IntroCallOuts.cpp, less the
# cartoon's own place on the screen).
DOCTOR_NIB_X, DOCTOR_X, DOCTOR_FEET = 246, 332, 446
DOCTOR_NIB_SCALE, DOCTOR_SCALE = 0.68, 0.8


def cartoon_doctor():
    """Eight frames: the doctor arrives with a bag of gems; Nib, hopeful, hops on the spot
    while gems bounce in an arc above them."""
    doc = Doc(FW * 8, FH)
    for i in range(8):
        t = 2 * math.pi * i / 8
        doc.add('<g transform="translate(%d 0)"><svg width="%d" height="%d">' % (FW * i, FW, FH))
        _exam_room(doc)
        for x, s in ((DOCTOR_NIB_X, DOCTOR_NIB_SCALE), (DOCTOR_X, DOCTOR_SCALE)):
            doc.add('<ellipse cx="%d" cy="%d" rx="%s" ry="6" fill="#1c3a3a" opacity="0.3"/>' % (
                x, DOCTOR_FEET, fmt(40 * s)))
        doc.add('<g transform="translate(%d %d) scale(%s) translate(%d %d)">%s</g>' % (
            DOCTOR_NIB_X, DOCTOR_FEET, fmt(DOCTOR_NIB_SCALE), -DOCTOR_NIB_X, -DOCTOR_FEET,
            _sick(doc, DOCTOR_NIB_X, DOCTOR_FEET, wobble=0, arms=0.3 + 0.3 * max(0.0, math.sin(t)),
                  lift=10 * max(0.0, math.sin(t)))))
        doc.add('<g transform="translate(%d %d) scale(%s) translate(%d %d)">%s</g>' % (
            DOCTOR_X, DOCTOR_FEET, fmt(DOCTOR_SCALE), -DOCTOR_X, -DOCTOR_FEET,
            campaign._doctor(doc, DOCTOR_X, DOCTOR_FEET, math.sin(t))))
        for k, (col, kind) in enumerate(board.GEMS[:5]):
            a = math.pi * (0.15 + 0.7 * k / 4)
            y = 250 - 26 * math.sin(a) - 10 * abs(math.sin(t + k * 0.9))
            doc.add('<g transform="translate(%s %s) scale(0.6)">%s</g>' % (
                fmt(290 - 62 * math.cos(a)), fmt(y), board.draw_gem(doc, kind, PAL[col])))
        for n, words in enumerate(("Help is", "here!")):
            doc.add(text(287, 52 + 38 * n, words, 32, "#ffffff", stroke=OUTLINE, sw=6, **TITLE_FONT))
        _frame_edge(doc)
        doc.add('</svg></g>')
    return doc.svg()


# ---- call-outs, logo, loading picture, splash ---------------------------------------------------

def callout_lines(words):
    """A label of more than 16 letters breaks at the space nearest its middle, so that
    every label fits beside Nib where the office draws it."""
    if len(words) <= 16 or " " not in words:
        return [words]
    spaces = [i for i, ch in enumerate(words) if ch == " "]
    cut = min(spaces, key=lambda i: abs(i - len(words) / 2))
    return [words[:cut], words[cut + 1:]]


def callout(words, tail):
    """A yellow label with a red cross, its tail toward Nib."""
    lines = callout_lines(words)
    w = 56 + int(11.5 * max(len(line) for line in lines))
    body_h = 34 + 24 * (len(lines) - 1)
    h = body_h + 16
    doc = Doc(w, h)
    body = rect_path(3, 3, w - 8, body_h, 12)
    bottom = 3 + body_h
    tx = 24 if tail == "l" else w - 30
    tail_d = "M%d %d L%d %d L%d %d Z" % (tx - 8, bottom - 3, tx + (-6 if tail == "l" else 6), bottom + 10,
                                         tx + 8, bottom - 3)
    doc.add('<path d="%s" fill="%s" opacity="0.35" transform="translate(3 4)"/>' % (body, OUTLINE))
    doc.add(shiny(doc, body, "#ffd23f", width=2.5, hl=(w * 0.35, 12, w * 0.3, 7), strength=0.6))
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % (
        tail_d, darken("#ffd23f", 0.25), OUTLINE))
    doc.add('<path d="M%d %s h13" stroke="%s" stroke-width="3"/>' % (tx - 6, fmt(bottom - 2.5),
                                                                      darken("#ffd23f", 0.25)))
    cross_y = 18 + 12 * (len(lines) - 1)
    cross = "M%d %d h4 v-4 h4 v4 h4 v4 h-4 v4 h-4 v-4 h-4 Z" % (12, cross_y)
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1"/>' % (cross, PAL["red"], OUTLINE))
    for n, line in enumerate(lines):
        doc.add(text(34, 27 + 24 * n, line, 20, OUTLINE, anchor="start", **HAND_FONT))
    return doc.svg()


def nib_logo(w=312, h=112):
    """The game's badge: Nib's smiling face on a red cross between two gems, over a
    ribbon that says the doctor is in."""
    doc = Doc(w, h)
    cx = w / 2
    ribbon = "M6 66 H%s L%s 86 L%s 106 H6 L20 86 Z" % (fmt(w - 6), fmt(w - 20), fmt(w - 6))
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % (
        ribbon, doc.linear([(0, "#4a8ae8"), (1, "#2a5ab0")]), OUTLINE))
    doc.add(text(cx, 97, "THE DOCTOR IS IN", 22, "#ffe14a", stroke=OUTLINE, sw=4, **TITLE_FONT))
    for side, (col, kind) in ((-1, board.GEMS[0]), (1, board.GEMS[4])):
        doc.add('<g transform="translate(%s 10)">%s</g>' % (fmt(cx + side * 84 - 24), board.draw_gem(doc, kind, PAL[col])))
    d = "M%s 2 h28 v18 h18 v28 h-18 v16 h-28 v-16 h-18 v-28 h18 Z" % fmt(cx - 14)
    doc.add(shiny(doc, d, PAL["red"], width=2))
    doc.add(shiny(doc, circle_path(cx, 36, 24), "#ffc9a0", width=2, hl=(cx - 8, 25, 10, 7)))
    doc.add('<path d="M%s 20 q4 -12 12 -14 q-1 7 4 9 q3 -8 10 -8 q-4 6 0 11 q-12 -5 -26 2 Z" fill="%s" stroke="%s" '
            'stroke-width="1.5"/>' % (fmt(cx - 14), campaign.HAIR, OUTLINE))
    for side in (-1, 1):
        doc.add('<ellipse cx="%s" cy="33" rx="3.2" ry="4.5" fill="%s"/>' % (fmt(cx + side * 9), OUTLINE))
        doc.add('<ellipse cx="%s" cy="43" rx="5" ry="3" fill="#ff8a8a" opacity="0.6"/>' % fmt(cx + side * 15))
    doc.add('<path d="M%s 43 q11 11 22 0" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>' % (
        fmt(cx - 11), OUTLINE))
    return doc.svg()


def studio_logo(backed=True):
    """The studio's splash on the dark the splash fades from: a quill writing a gem
    (without the dark behind it for the credits)."""
    doc = Doc(480, 300)
    if backed:
        # just above pure black, which the data checks keep out of every picture
        doc.add('<rect width="480" height="300" fill="#08080c"/>')
    doc.add('<circle cx="230" cy="104" r="92" fill="%s"/>' % doc.radial(
        [(0, "#3a5ab0", 0.55), (1, "#3a5ab0", 0)], cx=0.5, cy=0.5, r=0.5))
    # the gem at (210, 100), the quill's nib just right of it
    doc.add('<g transform="translate(162 52) scale(2)">%s</g>' % board.draw_gem(doc, "diamond", PAL["blue"]))
    quill = "M330 22 C296 40 274 84 264 146 L270 148 C288 96 314 58 342 34 Z"
    doc.add(shiny(doc, quill, "#f4f0e6", width=2))
    doc.add('<path d="M264 146 L258 162" stroke="#c8ccd6" stroke-width="3" stroke-linecap="round"/>')
    doc.add(text(240, 228, "VARNHOLT GAMES", 40, "#ffffff", stroke="#101018", sw=2, **TITLE_FONT))
    doc.add(text(240, 262, "QUILLMOOR", 24, "#ffd23f", **TITLE_FONT))
    if backed:
        # a faint veil keeps the photograph's darkest ringing off pure black
        doc.add('<rect width="480" height="300" fill="#ffffff" opacity="0.035"/>')
    return doc.svg()


def portal_logo():
    """The splash of the games portal that hands the game out (the "Portal Splash"
    setting): an arched gateway glowing gold, gems drifting out of it, the portal's name
    under it; on the splash's black, with nothing behind it."""
    doc = Doc(480, 300)
    cx = 240
    # the glow the gateway casts, then the arch: a stone frame round a golden opening
    doc.add('<ellipse cx="%d" cy="118" rx="150" ry="110" fill="%s"/>' % (cx, doc.radial(
        [(0, "#ffb43a", 0.5), (1, "#ffb43a", 0)], cx=0.5, cy=0.5, r=0.5)))
    def arch(half, top, bottom):
        return "M%d %d V%d A%d %d 0 0 1 %d %d V%d Z" % (cx - half, bottom, top + half, half, half,
                                                     cx + half, top + half, bottom)
    doc.add(shiny(doc, arch(74, 20, 196), "#5b4fa8", width=3))
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2.5"/>' % (
        arch(52, 42, 196), doc.radial([(0, "#fff6c8"), (0.35, "#ffd23f"), (0.8, "#f7902a"), (1, "#c8561c")],
                                      cx=0.5, cy=0.55, r=0.6), OUTLINE))
    # the keystone and the threshold
    doc.add(shiny(doc, rounded_poly([(cx - 14, 12), (cx + 14, 12), (cx + 9, 36), (cx - 9, 36)], 3),
                  PAL["teal"], width=2))
    doc.add(shiny(doc, rect_path(cx - 96, 192, 192, 14, 4), "#7a6cc4", width=2.5))
    # gems on their way out, small and turning
    for kind, colour, x, y, scale, turn in (("diamond", PAL["blue"], 116, 70, 0.9, -14),
                                           ("heart", PAL["pink"], 324, 56, 0.85, 12),
                                           ("triangle", PAL["green"], 332, 140, 0.7, -8),
                                           ("circle", PAL["red"], 104, 150, 0.65, 0)):
        doc.add('<g transform="translate(%d %d) rotate(%d) scale(%s) translate(-24 -24)">%s</g>' % (
            x, y, turn, fmt(scale), board.draw_gem(doc, kind, colour)))
    doc.add('<path d="%s" fill="#fff6c8"/>' % poly_star(cx + 30, 92, 9, 3.5))
    doc.add('<path d="%s" fill="#fff6c8" opacity="0.8"/>' % poly_star(cx - 26, 140, 7, 2.8))
    doc.add(text(cx, 250, "GEMGATE", 44, "#ffffff", stroke="#101018", sw=2.5, **TITLE_FONT))
    doc.add(text(cx, 280, "GAMES PORTAL", 20, "#ffd23f", **TITLE_FONT))
    return doc.svg()


def poly_star(x, y, r_out, r_in):
    """A four-pointed sparkle."""
    return "M" + " L".join("%s %s" % (fmt(px), fmt(py)) for px, py in star_points(x, y, r_out, r_in, 4)) + " Z"


def pictures():
    out = [("studioslogo.jpg", studio_logo), ("portallogo.png", portal_logo),
           (G + "intro/Classroom.png", classroom), (G + "intro/Backdrop.png", backdrop),
           (G + "intro/LoadingScreen.png", screens.loading_screen), (G + "intro/NibLogo.png", nib_logo),
           (G + "intro/Flicker.png", flicker),
           (G + "intro/cartoon_arrival.png", cartoon_arrival), (G + "intro/cartoon_ailments.png", cartoon_ailments),
           (G + "intro/cartoon_doctor.png", cartoon_doctor)]
    for name, words, tail in CALLOUTS:
        out.append((G + "intro/callouts/%s.png" % name, (lambda words=words, tail=tail: callout(words, tail))))
    return out
