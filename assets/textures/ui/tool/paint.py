"""A tiny anti-aliased vector painter that writes PNG files, for the interface textures.

Shapes are signed distance functions in pixels (negative inside); painting a shape blends a
colour (or a colour function of the pixel position) over the canvas with one pixel of
anti-aliasing, or a wider soft edge for shadows and glows. Coordinates have the origin at the
bottom left with y up, as the engine's textures do; pixel centres sit at half units.
Pure standard library: zlib and struct write the PNG.
"""

import math
import struct
import zlib


def hexc(s, a=1.0):
    """'#rrggbb' or '#rrggbbaa' to a float RGBA tuple."""
    s = s.lstrip("#")
    r, g, b = (int(s[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    if len(s) == 8:
        a *= int(s[6:8], 16) / 255.0
    return (r, g, b, a)


def mix(c0, c1, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


def shade(c, f):
    """Multiplies the colour channels (not alpha) by f."""
    return (min(c[0] * f, 1.0), min(c[1] * f, 1.0), min(c[2] * f, 1.0), c[3])


# ---------------------------------------------------------------- distance functions

class Shape:
    """A signed distance function with a bounding box (x0, y0, x1, y1) in pixels."""

    def __init__(self, fn, box):
        self.fn = fn
        self.box = box

    def __call__(self, x, y):
        return self.fn(x, y)

    def grow(self, d):
        """Offsets the outline outwards by d pixels (inwards for negative d)."""
        f = self.fn
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: f(x, y) - d, (x0 - d, y0 - d, x1 + d, y1 + d))

    def moved(self, dx, dy):
        f = self.fn
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: f(x - dx, y - dy), (x0 + dx, y0 + dy, x1 + dx, y1 + dy))

    def outline(self, width):
        """A band of the given width centred on the outline."""
        f = self.fn
        h = width / 2.0
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: abs(f(x, y)) - h, (x0 - h, y0 - h, x1 + h, y1 + h))

    def __or__(self, o):
        f, g = self.fn, o.fn
        return Shape(lambda x, y: min(f(x, y), g(x, y)), union_box(self.box, o.box))

    def __and__(self, o):
        f, g = self.fn, o.fn
        return Shape(lambda x, y: max(f(x, y), g(x, y)), self.box)

    def __sub__(self, o):
        f, g = self.fn, o.fn
        return Shape(lambda x, y: max(f(x, y), -g(x, y)), self.box)


def union_box(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    # An approximation that is exact on the axes and good enough for anti-aliasing.
    k = min(rx, ry)

    def f(x, y):
        dx, dy = (x - cx) / rx, (y - cy) / ry
        return (math.hypot(dx, dy) - 1.0) * k

    return Shape(f, (cx - rx, cy - ry, cx + rx, cy + ry))


def rbox(cx, cy, hw, hh, r=0.0):
    """A box of half sizes hw, hh with corners rounded by r."""

    def f(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r

    return Shape(f, (cx - hw, cy - hh, cx + hw, cy + hh))


def segment(ax, ay, bx, by, r):
    """A capsule of radius r around the segment a-b."""
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy or 1e-9

    def f(x, y):
        t = min(max(((x - ax) * dx + (y - ay) * dy) / ll, 0.0), 1.0)
        return math.hypot(x - ax - dx * t, y - ay - dy * t) - r

    return Shape(f, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def polygon(pts):
    """A closed polygon (any winding); exact distance, sign by the even-odd rule."""
    n = len(pts)

    def f(x, y):
        d = float("inf")
        inside = False
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            ll = ex * ex + ey * ey or 1e-9
            t = min(max((wx * ex + wy * ey) / ll, 0.0), 1.0)
            d = min(d, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (ey or 1e-9):
                inside = not inside
        return -d if inside else d

    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(f, (min(xs), min(ys), max(xs), max(ys)))


def star(cx, cy, r_out, r_in, points, rot=90.0):
    pts = []
    for i in range(points * 2):
        a = math.radians(rot + i * 180.0 / points)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def arc(cx, cy, r, width, a0, a1):
    """A ring band of the given width from angle a0 to a1 (degrees, counter-clockwise from +x),
    with round ends."""
    a0r, a1r = math.radians(a0), math.radians(a1)
    span = (a1r - a0r) % (2 * math.pi)
    h = width / 2.0
    p0 = (cx + r * math.cos(a0r), cy + r * math.sin(a0r))
    p1 = (cx + r * math.cos(a1r), cy + r * math.sin(a1r))

    def f(x, y):
        a = (math.atan2(y - cy, x - cx) - a0r) % (2 * math.pi)
        if a <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - h
        return min(math.hypot(x - p0[0], y - p0[1]), math.hypot(x - p1[0], y - p1[1])) - h

    return Shape(f, (cx - r - h, cy - r - h, cx + r + h, cy + r + h))


# ---------------------------------------------------------------- paints

def vgrad(y0, y1, c0, c1):
    """Colour c0 at height y0 blending to c1 at y1."""
    return lambda x, y: mix(c0, c1, (y - y0) / ((y1 - y0) or 1e-9))


def hgrad(x0, x1, c0, c1):
    return lambda x, y: mix(c0, c1, (x - x0) / ((x1 - x0) or 1e-9))


def rgrad(cx, cy, r, c0, c1):
    return lambda x, y: mix(c0, c1, math.hypot(x - cx, y - cy) / r)


def stops(t, cs):
    """Piecewise-linear colour over t in [0, 1] through the list of (t, colour)."""
    t = min(max(t, 0.0), 1.0)
    for (t0, c0), (t1, c1) in zip(cs, cs[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / ((t1 - t0) or 1e-9))
    return cs[-1][1]


# ---------------------------------------------------------------- canvas

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        # Premultiplied RGBA, row 0 at the bottom.
        self.px = [0.0] * (w * h * 4)

    def draw(self, shape, paint, soft=1.0, alpha=1.0, clip=None):
        """Blends `paint` (a colour or a function of x, y) over the inside of `shape`."""
        x0, y0, x1, y1 = shape.box
        pad = soft + 1
        ix0 = max(int(math.floor(x0 - pad)), 0)
        iy0 = max(int(math.floor(y0 - pad)), 0)
        ix1 = min(int(math.ceil(x1 + pad)), self.w)
        iy1 = min(int(math.ceil(y1 + pad)), self.h)
        const = paint if isinstance(paint, tuple) else None
        px = self.px
        fn = shape.fn
        cfn = clip.fn if clip else None
        for j in range(iy0, iy1):
            y = j + 0.5
            base = j * self.w
            for i in range(ix0, ix1):
                x = i + 0.5
                d = fn(x, y)
                cov = 0.5 - d / soft
                if cov <= 0.0:
                    continue
                if cov > 1.0:
                    cov = 1.0
                if cfn:
                    cc = 0.5 - cfn(x, y)
                    if cc <= 0.0:
                        continue
                    if cc < 1.0:
                        cov *= cc
                c = const or paint(x, y)
                a = c[3] * cov * alpha
                if a <= 0.0:
                    continue
                k = (base + i) * 4
                inv = 1.0 - a
                px[k] = c[0] * a + px[k] * inv
                px[k + 1] = c[1] * a + px[k + 1] * inv
                px[k + 2] = c[2] * a + px[k + 2] * inv
                px[k + 3] = a + px[k + 3] * inv

    def fill(self, paint):
        self.draw(rbox(self.w / 2, self.h / 2, self.w / 2 + 2, self.h / 2 + 2), paint)

    def blit(self, other, ox, oy):
        """Pastes another canvas (premultiplied over) with its bottom left at (ox, oy)."""
        for j in range(other.h):
            ty = oy + j
            if ty < 0 or ty >= self.h:
                continue
            for i in range(other.w):
                tx = ox + i
                if tx < 0 or tx >= self.w:
                    continue
                s = (j * other.w + i) * 4
                a = other.px[s + 3]
                if a <= 0:
                    continue
                k = (ty * self.w + tx) * 4
                inv = 1.0 - a
                for c in range(3):
                    self.px[k + c] = other.px[s + c] + self.px[k + c] * inv
                self.px[k + 3] = a + self.px[k + 3] * inv

    def save(self, path):
        w, h = self.w, self.h
        rgba = self._straight_with_bleed()
        raw = bytearray()
        for r in range(h):
            j = h - 1 - r  # PNG rows go top to bottom
            raw.append(0)
            raw.extend(rgba[j * w * 4:(j + 1) * w * 4])

        def chunk(tag, data):
            c = struct.pack(">I", len(data)) + tag + data
            return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)

    def _straight_with_bleed(self):
        """8-bit straight alpha. Fully transparent pixels take the colour of the nearest
        painted one, so filtering and mipmaps do not pull dark fringes into the edges."""
        w, h = self.w, self.h
        out = bytearray(w * h * 4)
        colour = [None] * (w * h)
        frontier = []
        for p in range(w * h):
            a = self.px[p * 4 + 3]
            if a > 1e-4:
                c = tuple(min(self.px[p * 4 + k] / a, 1.0) for k in range(3))
                colour[p] = c
                frontier.append(p)
                out[p * 4:p * 4 + 4] = bytes([round(c[0] * 255), round(c[1] * 255),
                                              round(c[2] * 255), round(min(a, 1.0) * 255)])
        if not frontier:
            return out
        while frontier:
            nxt = []
            for p in frontier:
                x, y = p % w, p // w
                for q in ((p - 1) if x > 0 else -1, (p + 1) if x < w - 1 else -1,
                          (p - w) if y > 0 else -1, (p + w) if y < h - 1 else -1):
                    if q >= 0 and colour[q] is None:
                        colour[q] = colour[p]
                        c = colour[p]
                        out[q * 4:q * 4 + 3] = bytes([round(c[0] * 255), round(c[1] * 255),
                                                      round(c[2] * 255)])
                        nxt.append(q)
            frontier = nxt
        return out
