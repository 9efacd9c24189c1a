"""Small helpers for drawing the game's pictures as SVG documents.

Every picture of the data set is code that builds one SVG document; the
render driver turns each document into a PNG with rsvg-convert. Keeping the
palette and the outline/highlight recipes here keeps the whole set in one
style: light from the top left, dark outlines, soft highlights.
"""
import colorsys
import math

# Near-black for outlines: pure black is the transparent colour of masked pictures.
OUTLINE = "#101018"
SHADOW = "#1c1c30"
WHITE = "#fdfdff"

# The one palette of the game. Gems, bugs, HUD and screens pick from it.
PAL = {
    "red": "#e8383d",
    "orange": "#f7902a",
    "yellow": "#ffd23f",
    "green": "#3fbf4f",
    "blue": "#3a7bd5",
    "purple": "#9257d9",
    "pink": "#f26bb5",
    "white": "#eef2f8",
    "cyan": "#2fd0e0",
    "brown": "#b0703c",
    "lime": "#a6e22e",
    "grey": "#8a94a8",
    "gold": "#ffc52e",
    "navy": "#263a78",
    "cream": "#fff3d6",
    "slime": "#6fd14a",
    "teal": "#1fa39a",
}


def hex2rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def rgb2hex(r, g, b):
    def c(v):
        return max(0, min(255, int(round(v * 255))))
    return "#%02x%02x%02x" % (c(r), c(g), c(b))


def mix(a, b, t):
    ra, ga, ba = hex2rgb(a)
    rb, gb, bb = hex2rgb(b)
    return rgb2hex(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#0c0c1a", t)


def hsv(h, s, v):
    return rgb2hex(*colorsys.hsv_to_rgb(h % 1.0, s, v))


def fmt(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)


def poly_path(points):
    return "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in points) + " Z"


def star_points(cx, cy, r_out, r_in, n, rot=-90.0):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def regular_points(cx, cy, r, n, rot=-90.0):
    return [(cx + r * math.cos(math.radians(rot + i * 360.0 / n)),
             cy + r * math.sin(math.radians(rot + i * 360.0 / n))) for i in range(n)]


def rounded_poly(points, radius):
    """Path of a polygon whose corners are rounded by `radius` (quadratic joins)."""
    n = len(points)
    d = []
    for i in range(n):
        p0 = points[i - 1]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1 = math.hypot(*v1) or 1
        l2 = math.hypot(*v2) or 1
        r1 = min(radius, l1 / 2)
        r2 = min(radius, l2 / 2)
        a = (p1[0] + v1[0] / l1 * r1, p1[1] + v1[1] / l1 * r1)
        b = (p1[0] + v2[0] / l2 * r2, p1[1] + v2[1] / l2 * r2)
        d.append(("M" if i == 0 else "L") + "%s %s Q%s %s %s %s" % (
            fmt(a[0]), fmt(a[1]), fmt(p1[0]), fmt(p1[1]), fmt(b[0]), fmt(b[1])))
    return " ".join(d) + " Z"


class Doc:
    """One SVG document with its own definitions (gradients, filters, clips)."""

    def __init__(self, w, h):
        self.w = w
        self.h = h
        self.defs = []
        self.body = []
        self.n = 0
        self.cache = {}

    def uid(self, prefix):
        self.n += 1
        return "%s%d" % (prefix, self.n)

    def add(self, s):
        self.body.append(s)
        return self

    def radial(self, stops, cx=0.38, cy=0.32, r=0.75, fx=None, fy=None, units=None):
        key = ("r", tuple(stops), cx, cy, r, fx, fy, units)
        if key in self.cache:
            return self.cache[key]
        gid = self.uid("rg")
        u = ' gradientUnits="userSpaceOnUse"' if units == "user" else ""
        f = ""
        if fx is not None:
            f = ' fx="%s" fy="%s"' % (fmt(fx), fmt(fy))
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(o), c, fmt(a))
                    for o, c, a in (st if len(st) == 3 else (st[0], st[1], 1) for st in stops))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>' % (
            gid, fmt(cx), fmt(cy), fmt(r), f, u, s))
        self.cache[key] = "url(#%s)" % gid
        return self.cache[key]

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        key = ("l", tuple(stops), x1, y1, x2, y2, units)
        if key in self.cache:
            return self.cache[key]
        gid = self.uid("lg")
        u = ' gradientUnits="userSpaceOnUse"' if units == "user" else ""
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(o), c, fmt(a))
                    for o, c, a in (st if len(st) == 3 else (st[0], st[1], 1) for st in stops))
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
            gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), u, s))
        self.cache[key] = "url(#%s)" % gid
        return self.cache[key]

    def blur(self, sd):
        key = ("b", sd)
        if key in self.cache:
            return self.cache[key]
        fid = self.uid("bl")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, fmt(sd)))
        self.cache[key] = "url(#%s)" % fid
        return self.cache[key]

    def clip(self, inner):
        cid = self.uid("cp")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, inner))
        return "url(#%s)" % cid

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<defs>%s</defs>%s</svg>') % (self.w, self.h, self.w, self.h, "".join(self.defs),
                                              "".join(self.body))


def shiny(doc, path_d, colour, hl=None, outline=OUTLINE, width=2.0, strength=0.85, extra=""):
    """A filled shape in the game's standard look: lit from the top left, dark
    outline, a soft highlight spot (hl = cx, cy, rx, ry) clipped to the shape."""
    fill = doc.radial([(0, lighten(colour, 0.55)), (0.45, colour), (1, darken(colour, 0.45))],
                      cx=0.35, cy=0.3, r=0.85)
    out = ['<path d="%s" fill="%s" %s/>' % (path_d, fill, extra)]
    if hl:
        cp = doc.clip('<path d="%s"/>' % path_d)
        g = doc.radial([(0, "#ffffff", strength), (0.55, "#ffffff", strength * 0.4), (1, "#ffffff", 0)],
                       cx=0.5, cy=0.5, r=0.5)
        out.append('<g clip-path="%s"><ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/></g>' % (
            cp, fmt(hl[0]), fmt(hl[1]), fmt(hl[2]), fmt(hl[3]), g))
    out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (
        path_d, outline, fmt(width)))
    return "".join(out)


def circle_path(cx, cy, r):
    return "M%s %s a%s %s 0 1 0 %s 0 a%s %s 0 1 0 %s 0 Z" % (
        fmt(cx - r), fmt(cy), fmt(r), fmt(r), fmt(2 * r), fmt(r), fmt(r), fmt(-2 * r))


def ellipse_path(cx, cy, rx, ry):
    return "M%s %s a%s %s 0 1 0 %s 0 a%s %s 0 1 0 %s 0 Z" % (
        fmt(cx - rx), fmt(cy), fmt(rx), fmt(ry), fmt(2 * rx), fmt(rx), fmt(ry), fmt(-2 * rx))


def rect_path(x, y, w, h, r=0):
    if r <= 0:
        return "M%s %s h%s v%s h%s Z" % (fmt(x), fmt(y), fmt(w), fmt(h), fmt(-w))
    return rounded_poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], r)


def text(x, y, s, size, fill, anchor="middle", weight="bold", family="DejaVu Sans", stroke=None,
         sw=0, extra=""):
    st = ""
    if stroke:
        st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"' % (stroke, fmt(sw))
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return ('<text x="%s" y="%s" font-family="%s" font-size="%s" font-weight="%s" text-anchor="%s" '
            'fill="%s"%s %s>%s</text>') % (fmt(x), fmt(y), family, fmt(size), weight, anchor, fill, st, extra, s)
