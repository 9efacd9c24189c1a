#!/usr/bin/env python3
"""First drafts of the campaign: the disease catalogue, the disease files, one layout per
level, and the text manifest's list of them.

The layouts are committed data that the level editor reads and writes; this generator
only makes the first drafts, so it is run by hand (never by the build):

    python3 tools/levelgen/make_campaign.py            # writes data/levels/...

It is deterministic: the same script writes the same files. Re-running it overwrites
hand edits of the layouts, so once levels have been tuned in the editor, change this
script only for new levels.
"""
import math
import os
import random
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS = os.path.join(ROOT, "data", "levels")

# ---------------------------------------------------------------------------------------
# Ailments in the order the office lists them (group 0 first), their three diseases with
# cash bonus, and the spot candidates on Nib's body (centres on the scanner screen, in
# screen pixels relative to its top-left; see data/levels/Body Map.md).
AILMENTS = [
    ("Tennis Elbow", ["Tennis Elbow", "Racket Twinge", "Funny Bone"], 26,
     [(62, 170), (208, 170), (48, 142), (222, 142), (76, 198), (194, 198), (34, 172), (236, 172)]),
    ("Itchy Trigger Finger", ["Itchy Finger", "Knotted Knuckle", "Twitchy Thumb"], 24,
     [(45, 238), (225, 238), (28, 264), (242, 264), (60, 266), (210, 266), (45, 210), (225, 210)]),
    ("Potty Mouth", ["Potty Mouth", "Sour Tongue", "Chatter Teeth"], 22,
     [(135, 84), (108, 84), (162, 84), (121, 108), (149, 108), (135, 132)]),
    ("Knobby Knee", ["Knobby Knee", "Wobbly Kneecap", "Creaky Joint"], 24,
     [(112, 312), (158, 312), (112, 284), (158, 284), (112, 340), (158, 340)]),
    ("Cauliflower Ear", ["Cauliflower Ear", "Waxy Lobe", "Ringing Ear"], 22,
     [(90, 46), (180, 46), (90, 72), (180, 72), (66, 60), (204, 60)]),
    ("Gout Bout", ["Gout Bout", "Throbbing Toe", "Swollen Heel"], 24,
     [(94, 396), (122, 396), (148, 396), (176, 396), (108, 368), (162, 368), (80, 370)]),
    ("Pink Eyes", ["Pink Eyes", "Puffy Lids", "Twitchy Brow"], 22,
     [(115, 50), (155, 50), (115, 24), (155, 24), (89, 40), (181, 40)]),
    ("Rumpled Pimpleskin", ["Pimple Rash", "Rumpled Skin", "Freckle Flare"], 26,
     [(110, 70), (160, 70), (112, 140), (158, 140), (135, 170), (70, 200), (200, 200), (135, 110)]),
    ("Boogie Fever", ["Boogie Fever", "Hip Hop Hiccup", "Twist Cramp"], 26,
     [(105, 200), (165, 200), (135, 230), (105, 260), (165, 260), (135, 200), (135, 260), (105, 230), (165, 230)]),
    ("Sneezy Sniffer", ["Sneezy Sniffer", "Runny Nose", "Stuffy Sinus"], 20,
     [(135, 64), (135, 40), (110, 70), (160, 70), (135, 88), (112, 46), (158, 46)]),
    ("Lousy Skier Syndrome", ["Lousy Scalp", "Frosty Noggin", "Skier's Tangle"], 24,
     [(135, 12), (107, 18), (163, 18), (81, 30), (189, 30), (121, 44), (149, 44)]),
]

# Levels per disease, in catalogue order (33 diseases, 5 or 6 levels; the last ones longer).
LEVELS_PER_DISEASE = [5, 4, 5, 5, 5, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
                      5, 6, 5, 5, 6, 5, 6, 5, 5, 5, 6, 5, 6, 6, 7]

# Display names, fifteen or more per ailment; the levels of an ailment take them in order.
NAMES = {
    "Tennis Elbow": ["First Serve", "Warm-Up Swing", "Backhand Ache", "Net Cord", "Love All",
                     "Drop Shot", "Deuce Duel", "Baseline Bother", "Volley Twinge", "Ace of Aches",
                     "Tie-Break", "Match Point", "Funny Bone Tickle", "Elbow Grease", "Grand Slam"],
    "Itchy Trigger Finger": ["Fidget Start", "Knuckle Knock", "Pinky Prickle", "Thumb War", "Nail Biter",
                             "Finger Snap", "Crossed Fingers", "Itch Switch", "Palm Reader", "Knuckle Crack",
                             "Trigger Happy", "Fingertip Fizz", "Glove Trouble", "Handful", "Steady Hands"],
    "Potty Mouth": ["Fib Fizz", "Tongue Twister", "Salty Talk", "Gum Grumble", "Lip Service",
                    "Molar Mutter", "Soap Bubbles", "Chatterbox", "Grin and Bear It", "Mouthful",
                    "Bad Breath Blues", "Tooth Tantrum", "Whisper Cure", "Mind Your Manners", "Sweet Talk"],
    "Knobby Knee": ["Knee Jerk", "Wobble Walk", "Kneecap Clatter", "Creak Creek", "Bended Knee",
                    "Squeaky Hinge", "Knock Knees", "Hop Scotch", "Stiff Step", "Jelly Legs",
                    "Knee Deep", "Leg Up", "Skip Along", "Cartwheel", "Sure Footed"],
    "Cauliflower Ear": ["Ear Wig", "Lobe Lump", "Wax Works", "Ringing Bells", "Earful",
                        "Cabbage Patch", "Ear Ache Alley", "Echo Chamber", "Eavesdrop", "Bell Tower",
                        "Lend an Ear", "Earmuff Weather", "Humming Bird", "All Ears", "Music to My Ears"],
    "Gout Bout": ["Toe Stubber", "Heel Squeal", "Big Toe Blues", "Bunion Bounce", "Sole Searching",
                  "Foot Fault", "Tip Toe", "Hot Foot", "Toe Jam", "Footloose",
                  "Arch Enemy", "Ankle Tangle", "Best Foot Forward", "Sock Shock", "Happy Feet"],
    "Pink Eyes": ["Blink Blink", "Rosy Stare", "Peeper Pink", "Winking Woe", "Lash Clash",
                  "Eye Strain", "Puffy Peepers", "Bloodshot", "Brow Beat", "Eye Spy",
                  "Teary Eyed", "Squint Hint", "Wide Awake", "Eye Opener", "Bright Eyed"],
    "Rumpled Pimpleskin": ["Spot Check", "Freckle Frenzy", "Bumpy Ride", "Pimple Popper", "Goose Bumps",
                           "Rash Decision", "Itchy Patch", "Prickle Heat", "Skin Deep", "Blotch Botch",
                           "Dot to Dot", "Polka Dots", "Wrinkle Ripple", "Smooth Operator", "Clear Skies"],
    "Boogie Fever": ["Disco Hiccup", "Hip Wiggle", "Shimmy Shake", "Twist and Shout", "Conga Cramp",
                     "Funky Chicken", "Bop Till You Drop", "Mambo Jumbo", "Rock Around", "Jive Jitters",
                     "Hula Hoop", "Moonwalk", "Boogie Woogie", "Last Dance", "Slow Waltz"],
    "Sneezy Sniffer": ["Achoo", "Sniffle Shuffle", "Runny Rumble", "Hanky Panky", "Nose Dive",
                       "Tickle Trouble", "Bless You", "Stuffy Stuff", "Nostril Nuisance", "Pollen Storm",
                       "Snort Sport", "Pepper Pot", "Sinus Sinking", "Nosey Parker", "Fresh Air"],
    "Lousy Skier Syndrome": ["Frosty Fringe", "Head Lice Slalom", "Tangled Tuft", "Bobble Hat", "Snow Drift",
                             "Scalp Scratch", "Mogul Muddle", "Ski Lift Itch", "Avalanche", "Icy Parting",
                             "Hair Raiser", "Comb Over", "Black Run", "Downhill Dash", "Off Piste", "Snow Plough",
                             "Slalom Snarl", "Ski Jump", "Icicle Itch"],
}

LAYOUT_DIR = os.path.join(LEVELS, "layouts")
DISEASE_DIR = os.path.join(LEVELS, "diseases")
X_SCALE = 1.25
Y_SCALE = 1.2282958


def first_level_of(feature_level, n):
    return n >= feature_level


# Where each board feature first appears (global level numbers); the hint scroll of the
# level that brings it in explains it.
FEATURES = {
    "gunk": 1, "match4": 2, "timer": 3, "hardgunk": 4, "bug14": 5, "bugdrop": 6, "locks": 7,
    "wildcards": 8, "coins": 9, "bug15": 10, "bomb29": 13, "bug13": 14, "bug16": 15,
    "medical": 6, "bomb30": 18, "bomb31": 21, "bomb32": 26, "bomb33": 32, "fresh34": 38,
    "candy35": 44, "pill36": 50, "grant37": 57,
}
BONUS_ORDER = [(29, "bomb29"), (30, "bomb30"), (31, "bomb31"), (32, "bomb32"), (33, "bomb33"),
               (34, "fresh34"), (35, "candy35"), (36, "pill36"), (37, "grant37")]
PROPERTY_LEVELS = {12, 27, 41, 58, 73, 96, 118, 139}


def shape_mask(rng, w, h, kind):
    m = [[1] * w for _ in range(h)]
    if kind == "rounded":
        for (x, y) in [(0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)]:
            m[y][x] = 0
    elif kind == "diamond":
        cx, cy = (w - 1) / 2, (h - 1) / 2
        for y in range(h):
            for x in range(w):
                if abs(x - cx) / (w / 2 + 0.6) + abs(y - cy) / (h / 2 + 0.6) > 1.05:
                    m[y][x] = 0
    elif kind == "hole":
        for y in range(h // 2 - 1, h // 2 + 1):
            for x in range(w // 2 - 1, w // 2 + 1):
                m[y][x] = 0
    elif kind == "cross":
        qx, qy = max(1, w // 4), max(1, h // 4)
        for y in range(h):
            for x in range(w):
                if (x < qx or x >= w - qx) and (y < qy or y >= h - qy):
                    m[y][x] = 0
    elif kind == "twin":
        mid = w // 2
        for y in range(0, h - 3):
            m[y][mid] = 0
    elif kind == "steps":
        for y in range(h):
            for x in range(w):
                if x + y < 2 or (w - 1 - x) + (h - 1 - y) < 2:
                    m[y][x] = 0
    elif kind == "hourglass":
        for y in range(h):
            cut = min(y, h - 1 - y)
            cut = max(0, (h // 2 - 1) - cut)
            for x in range(w):
                if x < cut // 2 or x >= w - cut // 2:
                    m[y][x] = 0
    return m


def board_size(n):
    # Small boards first, growing with the campaign; the play area holds 15 by 11.
    if n <= 2:
        return 7, 7
    if n <= 6:
        return 8, 8
    if n <= 15:
        return 9, 8
    if n <= 40:
        return random.Random(n).choice([(9, 9), (10, 8), (10, 9)])
    if n <= 90:
        return random.Random(n).choice([(10, 9), (11, 9), (11, 10), (12, 9)])
    return random.Random(n).choice([(11, 10), (12, 10), (13, 10), (12, 11), (13, 11)])


# Where the game puts a board on the screen, and the cells that the heads-up display
# would cover there or that would leave the screen.
W, H = 800, 600
FL, FT = (W - 720)//2, (H - 528)//2
def empties(act, w, h):
    er = 0
    for r in range(11):
        if any(act(c, r) for c in range(15)): break
        er += 1
    ec = 0
    for c in range(15):
        if any(act(c, r) for r in range(11)): break
        ec += 1
    return er, ec
def place(act, w, h):
    st = {"sx": FL, "sy": FT}
    er, ec = empties(act, w, h)
    cells = [(c, r) for r in range(h) for c in range(w) if act(c, r)]
    def centreX(): st["sx"] = (W - 48*(w-ec))//2 + 43 - 48*ec
    def centreY(): st["sy"] = (H - 48*(h-er))//2 - 48*er
    def xTopLeft(a, b):
        for c in range(w):
            for r in range(h):
                if act(c, r) and st["sy"] + 48*r < FT + 48*b and st["sx"] + 48*c < FL + 48*a:
                    st["sx"] = FL + 48*a - 48*c; return
    def xBottomLeft(a, b):
        for c in range(w):
            for r in reversed(range(h)):
                if act(c, r) and st["sy"] + 48*r + 48 > H - FT - 48*b and st["sx"] + 48*c < FL + 48*a:
                    st["sx"] = FL + 48*a - 48*c; return
    def yTopLeft(a, b):
        for r in range(h):
            for c in range(w):
                if act(c, r) and st["sx"] + 48*c < FL + 48*a and st["sy"] + 48*r < FT + 48*b:
                    st["sy"] = FT + 48*b - 48*r; return
    def yBottomLeft(a, b):
        for r in reversed(range(h)):
            for c in range(w):
                if act(c, r) and st["sx"] + 48*c < FL + 48*a and st["sy"] + 48*r + 48 > H - (FT + 48*b):
                    st["sy"] = H - (FT + 48*b) - 48*r - 48; return
    def vstep():
        old = st["sy"]; centreY()
        if st["sy"] > old: yBottomLeft(2, 5)
        elif st["sy"] < old: yTopLeft(3, 1); yTopLeft(2, 3)
    old_sx = st["sx"]
    vstep()
    centreX()
    if st["sx"] < old_sx:
        xTopLeft(3, 1); xTopLeft(2, 3); xBottomLeft(2, 5)
    vstep()
    if st["sx"] + 48*w > 746: st["sx"] = 746 - 48*w
    if st["sy"] + 48*er < 57: st["sy"] = 57
    sx, sy = st["sx"], st["sy"]
    bad = []
    for (c, r) in cells:
        x, y = sx + 48*c, sy + 48*r
        if x < 0 or y < 0 or x + 48 > W or y + 48 > H: bad.append(("off", c, r))
        elif (x < FL + 144 and y < FT + 48) or (x < FL + 96 and y < FT + 144) or (x < FL + 96 and y + 48 > H - FT - 240):
            bad.append(("hud", c, r))
    return sx, sy, bad


def clear_of_hud(mask, w, h):
    for _ in range(30):
        _, _, bad = place(lambda c, r: c < w and r < h and mask[r][c] != 0, w, h)
        if not bad:
            return mask
        for (_, c, r) in bad:
            mask[r][c] = 0
    sys.exit("cannot clear a board of the heads-up display")


def active_cells(mask):
    return [(x, y) for y in range(len(mask)) for x in range(len(mask[0])) if mask[y][x]]


def make_level(n, total):
    rng = random.Random(1000 + n)
    d = (n - 1) / max(1, total - 1)  # 0 .. 1 over the campaign
    w, h = board_size(n)
    kinds = ["rect", "rounded"] if n < 8 else ["rect", "rounded", "diamond", "hole", "cross", "twin",
                                                 "steps", "hourglass"]
    kind = kinds[(n * 7) % len(kinds)]
    mask = clear_of_hud(shape_mask(rng, w, h, kind), w, h)
    cells = active_cells(mask)
    grid = [[0] * w for _ in range(h)]
    locks = [[0] * w for _ in range(h)]
    pieces = [[0] * w for _ in range(h)]
    for (x, y) in cells:
        grid[y][x] = 1
        pieces[y][x] = -1

    # Gunk: a patch that grows with the campaign, in the lower rows first (harder to reach
    # the top), with hard gunk from its feature level on.
    share = 0.25 + 0.3 * d if n > 1 else 0.22
    if n in (1, 2):
        share = 0.3
    gunk_cells = sorted(cells, key=lambda c: (-c[1] + rng.random() * 4, rng.random()))
    gunk_cells = gunk_cells[: max(6, int(len(cells) * min(0.55, share)))]
    hard_share = 0.0
    if n >= FEATURES["hardgunk"]:
        hard_share = 0.12 + 0.28 * d if n != FEATURES["hardgunk"] else 0.25
    for i, (x, y) in enumerate(gunk_cells):
        grid[y][x] = 3 if rng.random() < hard_share else 2

    # Bugs: placed on the board and, from the bug-drop level on, falling in with the pieces.
    bug_kinds = [t for t, f in [(14, "bug14"), (15, "bug15"), (13, "bug13"), (16, "bug16")] if n >= FEATURES[f]]
    # The level that brings in a bug uses that bug alone, so it is easy to see.
    intro_bug = {FEATURES["bug14"]: 14, FEATURES["bug15"]: 15, FEATURES["bug13"]: 13, FEATURES["bug16"]: 16}
    use_bugs = []
    if n in intro_bug:
        use_bugs = [intro_bug[n]]
    elif bug_kinds and (n in (5, 6, 7) or rng.random() < 0.55 + 0.3 * d):
        use_bugs = rng.sample(bug_kinds, k=min(len(bug_kinds), 1 if d < 0.3 else rng.choice([1, 2])))
    placed = 0
    if use_bugs:
        want = 3 + int(6 * d) if n > 6 else 3
        spots = [c for c in cells if c[1] < h - 1]
        rng.shuffle(spots)
        taken = []
        for (x, y) in spots:
            if placed >= want:
                break
            if any(abs(x - a) + abs(y - b) < 3 for (a, b) in taken):
                continue
            pieces[y][x] = use_bugs[placed % len(use_bugs)]
            taken.append((x, y))
            placed += 1
    bugs_goal = placed
    drop_bugs = use_bugs and n >= FEATURES["bugdrop"]
    if drop_bugs:
        bugs_goal = placed + 2 + int(8 * d)

    # Locks: a few locked cells over pieces, never in the top row.
    if n >= FEATURES["locks"] and (n == FEATURES["locks"] or rng.random() < 0.35 + 0.4 * d):
        cand = [c for c in cells if c[1] >= 2 and pieces[c[1]][c[0]] == -1]
        rng.shuffle(cand)
        for (x, y) in cand[: 3 + int(9 * d)]:
            locks[y][x] = 1

    # Pieces and chances: 5 gem types early, 6 from the middle, 7 near the end.
    ngems = 5 if n < 30 else (6 if n < 110 else 7)
    if n in (1, 2):
        ngems = 5
    gems = rng.sample(range(1, 13), ngems)
    types = list(gems)
    chances = [20] * ngems
    if drop_bugs:
        for b in use_bugs:
            types.append(b)
            chances.append(6 if len(use_bugs) == 1 else 4)
    if n >= FEATURES["medical"]:  # the syringe is bought on the first visit, after disease 1
        types.append(18)
        chances.append(3)

    # Bonuses: runs of four leave bonus 1 (or the level's wildcards and coins), runs of
    # five bonus 2. Each kind first shows alone, later levels mix the kinds seen so far.
    wild = 1 if n >= FEATURES["wildcards"] else 0
    coins = 1 if n >= FEATURES["coins"] else 0
    if n == FEATURES["wildcards"]:
        coins = 0
    if n == FEATURES["coins"]:
        wild = 0
    seen = [t for t, f in BONUS_ORDER if n >= FEATURES[f]]
    b1, b2, chance = 0, 0, 0
    if n >= FEATURES["wildcards"]:
        b1, chance = 29, 0  # chance 0: runs of four leave wildcards or coins only
    new_bonus = [t for t, f in BONUS_ORDER if n == FEATURES[f]]
    if new_bonus:
        b1, chance = new_bonus[0], 45
        b2 = seen[-2] if len(seen) >= 2 else 0
    elif seen and n >= FEATURES["bomb29"]:
        b1 = rng.choice(seen)
        b2 = rng.choice(seen)
        chance = rng.choice([20, 25, 30, 35])
        if b2 == b1 and len(seen) > 1:
            b2 = seen[(seen.index(b1) + 1) % len(seen)]

    gunk_units = sum(1 if grid[y][x] == 2 else 2 if grid[y][x] == 3 else 0 for (x, y) in cells)
    # Time: what a steady player needs, with room to spare early on; whole minutes so the
    # editor and the property layouts show the same value.
    need = 45 + gunk_units * 3.2 + bugs_goal * 7 + sum(r.count(1) for r in locks) * 4
    slack = 1.8 - 0.55 * d
    minutes = max(3, min(10, math.ceil(need * slack / 60)))
    return {
        "n": n, "w": w, "h": h, "grid": grid, "locks": locks, "pieces": pieces,
        "types": types, "chances": chances, "wild": wild, "coins": coins, "b1": b1, "b2": b2,
        "chance": chance, "bugs": bugs_goal, "gunk": gunk_units, "minutes": minutes,
        "background": 1 + (n - 1) % 10, "tile": (n * 5) % 31,
    }


def write_kv(path, lv, name):
    rows = []
    rows.append("Name=" + name)
    rows.append("Background=%d" % lv["background"])
    rows.append("Tile Colour=%d" % lv["tile"])
    rows.append("Time Limit=%d" % (lv["minutes"] * 60))
    rows.append("Gunk Goal=%d" % lv["gunk"])
    rows.append("Bugs Goal=%d" % lv["bugs"])
    rows.append("Gem Types=" + ",".join(str(t) for t in lv["types"]))
    rows.append("Gem Chances=" + ",".join(str(c) for c in lv["chances"]))
    rows.append("Wildcards=%d" % lv["wild"])
    rows.append("Coins=%d" % lv["coins"])
    rows.append("Bonus Types=%d,%d" % (lv["b1"], lv["b2"]))
    rows.append("Bonus1 Chance=%d" % lv["chance"])
    rows.append("Size=%d,%d" % (lv["w"], lv["h"]))
    rows.append("Pixel Offset=0,0")
    rows.append("Active/Gunk Cells:")
    rows += [",".join(str(v) for v in r) for r in lv["grid"]]
    rows.append("Crud Cells:")
    rows += [",".join(str(v) for v in r) for r in lv["locks"]]
    rows.append("Gems:")
    rows += [",".join(str(v) for v in r) for r in lv["pieces"]]
    rows.append("END")
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(rows) + "\r\n")


ONLINE_CODE = {14: 18, 15: 19, 13: 20, 16: 21}


def write_properties(path, lv, name):
    # The older list format: no hard gunk, no locks, one gunk layer per listed cell.
    rows = ["# Ferrow Nib level", "name=" + name, "format=list",
            "%d" % lv["tile"], "%d" % lv["minutes"], "%d" % lv["bugs"], "size", "%d %d" % (lv["w"], lv["h"]),
            "cells"]
    for y in range(lv["h"]):
        for x in range(lv["w"]):
            c = lv["grid"][y][x]
            if not c:
                continue
            p = lv["pieces"][y][x]
            code = -1 if p == -1 else ONLINE_CODE.get(p, p + 5)
            rows.append("%d %d %d %d" % (1 if c >= 2 else 0, x, y, code))
    rows.append("PieceList")
    for t, ch in zip(lv["types"], lv["chances"]):
        if t == 18:
            rows.append("0\t%d.0" % ch)
        else:
            rows.append("%d\t%d.0" % (ONLINE_CODE.get(t, t + 5), ch))
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(rows) + "\r\n")


def properties_variant(lv):
    # The list format knows one gunk layer and no locks; keep the goal it reads.
    lv = dict(lv)
    lv["grid"] = [[2 if v == 3 else v for v in r] for r in lv["grid"]]
    lv["locks"] = [[0] * lv["w"] for _ in range(lv["h"])]
    lv["gunk"] = sum(v == 2 for r in lv["grid"] for v in r)
    lv["minutes"] = min(9, lv["minutes"])  # the list format holds at most 9 minutes
    lv["types"] = [t for t in lv["types"]]
    return lv


def spots_for(cands, count, size, offset):
    # Rotate through the ailment's candidates so the three diseases use different spots.
    order = cands[offset % len(cands):] + cands[: offset % len(cands)]
    chosen = []
    for (cx, cy) in order:
        if len(chosen) == count:
            break
        r = (cx - size // 2, cy - size // 2, size, size)
        if all(r[0] + r[2] + 2 <= o[0] or o[0] + o[2] + 2 <= r[0] or r[1] + r[3] + 2 <= o[1]
               or o[1] + o[3] + 2 <= r[1] for o in chosen):
            chosen.append(r)
    if len(chosen) < count:
        sys.exit("not enough separate hot spots among %r" % (cands,))
    return chosen


# Deliveries in visit order (power-up, level): cheap tools first, each level once, a
# level only after the one below it, matched to the cash of the diseases cured by then.
DELIVERIES = [(0, 1), (1, 1), (2, 1), (0, 2), (3, 1), (0, 3), (4, 1), (4, 2), (6, 1), (7, 1), (3, 2), (7, 2),
              (4, 3), (6, 2), (2, 2), (6, 3), (1, 2), (5, 1), (7, 3), (3, 3), (2, 3), (5, 2), (1, 3), (5, 3)]
MONTH_DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
MONTH_FIRST_WEEKDAY = [4, 0, 0, 3, 5, 1, 3, 6, 2, 4, 0, 2]
WEEKDAYS = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"]


def write_year(diseases):
    # Patient day k brings disease k; visit v comes after disease v is cured (the first on
    # day 6, when the shop insists on the syringe); after the 24th visit only patients.
    order = []
    for k in range(diseases):
        order.append("P")
        if k < len(DELIVERIES):
            order.append("S")
    days = [2, 6]
    first, last = 9, 358
    rest = len(order) - 2
    for i in range(rest):
        days.append(first + round(i * (last - first) / (rest - 1)))
    special = dict(zip(days, order))
    lines = ["Day,Weekday,Patient,Salesman,Month,Delivery,Visit Deliveries"]
    doy = 0
    visit = 0
    for m in range(12):
        for day in range(1, MONTH_DAYS[m] + 1):
            doy += 1
            kind = special.get(doy, "")
            weekday = WEEKDAYS[(MONTH_FIRST_WEEKDAY[m] + day - 1) % 7]
            delivery, count = "", ""
            if kind == "S":
                p, l = DELIVERIES[visit]
                delivery, count = "%d %d" % (p, l), "1"
                visit += 1
            lines.append("%d,%s,%s,%s,%d,%s,%s" % (day, weekday, "Y" if kind == "P" else "", "Y" if kind == "S" else "",
                                                   m + 1, delivery, count))
    lines.append("END")
    with open(os.path.join(LEVELS, "year.csv"), "w", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")


def main():
    for d in (LAYOUT_DIR, DISEASE_DIR):
        os.makedirs(d, exist_ok=True)
        for f in os.listdir(d):
            os.remove(os.path.join(d, f))
    total = sum(LEVELS_PER_DISEASE)
    catalogue = ["Disease,Cash,Last Of Ailment"]
    manifest = []
    n = 0
    di = 0
    for ai, (ailment, diseases, size, cands) in enumerate(AILMENTS):
        names = NAMES[ailment]
        ni = 0
        for k, disease in enumerate(diseases):
            count = LEVELS_PER_DISEASE[di]
            cash = 1000 + 600 * di + 30 * di * di
            catalogue.append("%s,%d,%s" % (disease, cash, "Y" if k == len(diseases) - 1 else ""))
            lines = ["# " + disease, "# layout, display name, hot spot (x y w h on the patient artwork)"]
            spots = spots_for(cands, count, size, k * 3)
            for j in range(count):
                n += 1
                name = names[ni % len(names)] if ni < len(names) else "%s %d" % (names[-1], ni)
                ni += 1
                lv = make_level(n, total)
                if n in PROPERTY_LEVELS:
                    fname = "level%03d.properties" % n
                    write_properties(os.path.join(LAYOUT_DIR, fname), properties_variant(lv), name)
                else:
                    fname = "level%03d.txt" % n
                    write_kv(os.path.join(LAYOUT_DIR, fname), lv, name)
                manifest.append("levels/layouts/%s | level | - | ready | %s, %s" % (fname, disease, name))
                x, y, w, h = spots[j]
                lines += [fname, '"%s"' % name,
                          "%d %d %d %d" % (round(x / X_SCALE), round(y / Y_SCALE), round(w / X_SCALE),
                                           round(h / Y_SCALE))]
            with open(os.path.join(DISEASE_DIR, disease + ".properties"), "w", newline="") as f:
                f.write("\r\n".join(lines) + "\r\n")
            manifest.append("levels/diseases/%s.properties | text | - | ready" % disease)
            di += 1
    with open(os.path.join(LEVELS, "All Diseases.csv"), "w", newline="") as f:
        f.write("\r\n".join(catalogue) + "\r\n")

    write_year(di)

    # The text manifest keeps its hand-written head and gets the campaign files after it.
    mpath = os.path.join(ROOT, "data", "manifest", "text.txt")
    head = []
    with open(mpath) as f:
        for line in f:
            if line.startswith("# Disease files"):
                break
            head.append(line.rstrip("\n"))
    head.append("# Disease files (levels/diseases/) and level layouts (levels/layouts/), written by")
    head.append("# tools/levelgen/make_campaign.py.")
    with open(mpath, "w") as f:
        f.write("\n".join(head + sorted(set(manifest), key=lambda s: s.lower())) + "\n")
    print("%d diseases, %d levels" % (di, n))


if __name__ == "__main__":
    main()
