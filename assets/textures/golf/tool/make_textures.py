#!/usr/bin/env python3
"""Paints the golf game's textures into assets/textures/golf/ (run from anywhere):

    python3 assets/textures/golf/tool/make_textures.py [NAME ...]

Without names every texture is painted. The ball, the arrows and the flag are white or light
grey so that the themes tint them; each background picture is a theme's distant landscape
(hills, mountains, dunes, clouds) over a transparent sky, opaque at its bottom row in the
theme's band colour, so that the band below continues it. Background pieces lie side by side,
every other one mirrored, so their edges always meet.
"""

import math
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "ui", "tool"))

from paint import Canvas, circle, ellipse, hexc, mix, polygon, rbox, shade  # noqa: E402

OUT = os.path.normpath(os.path.join(HERE, ".."))


# ---------------------------------------------------------------- small pieces

def ball():
    c = Canvas(64, 64)
    edge = hexc("#b8c2cc")
    c.draw(circle(32, 32, 30), edge)
    # Lit from the top left: a soft sphere shading inside a thin darker rim.
    c.draw(circle(32, 32, 28),
           lambda x, y: mix(hexc("#ffffff"), hexc("#d9e0e8"),
                            math.hypot(x - 24, y - 40) / 40))
    for (dx, dy) in ((-8, 6), (6, 10), (10, -4), (-4, -10), (-12, -4), (2, 0)):
        c.draw(circle(32 + dx, 32 + dy, 3.2), hexc("#000000", 0.06), soft=2.0)
    c.draw(ellipse(24, 42, 8, 5), hexc("#ffffff", 0.8), soft=3.0)
    return c


def arrow_body():
    # One unit long (pivot at its left end), faded in over its first few pixels.
    c = Canvas(64, 32)
    c.draw(rbox(32, 16, 34, 10, 0), lambda x, y: (1, 1, 1, min(1.0, 0.25 + x / 24.0)))
    return c


def arrow_head():
    c = Canvas(64, 64)
    c.draw(polygon([(2, 6), (62, 32), (2, 58), (12, 32)]), (1, 1, 1, 1))
    return c


def wind_body():
    # Ten units long at 12.8 pixels per unit; the head sits at its right end.
    c = Canvas(128, 16)
    c.draw(rbox(64, 8, 66, 4.5, 0), lambda x, y: (1, 1, 1, min(1.0, x / 64.0)))
    return c


def wind_head():
    c = Canvas(64, 64)
    c.draw(polygon([(4, 8), (60, 32), (4, 56), (16, 32)]), (1, 1, 1, 1))
    return c


def flag():
    # The pennant, its pole edge at the left (pivot there), waving a little.
    c = Canvas(96, 64)
    top = [(2, 62)]
    bottom = []
    for i in range(0, 9):
        x = 2 + i * 11.5
        sag = 30 * (x / 94.0)
        wave = 2.5 * math.sin(x / 94.0 * math.pi * 2)
        top.append((x, 62 - sag * 0.5 + wave))
        bottom.append((x, 2 + sag * 0.5 + wave))
    pts = top + [(94, 32)] + list(reversed(bottom))
    c.draw(polygon(pts), lambda x, y: mix(hexc("#ff4d4d"), hexc("#d81e3c"), x / 96.0))
    c.draw(polygon([(2, 62), (2, 2), (14, 8), (14, 56)]), hexc("#000000", 0.12))
    return c


def pole():
    c = Canvas(8, 128)
    c.draw(rbox(4, 64, 3, 66, 0), lambda x, y: mix(hexc("#ffffff"), hexc("#c9d1d9"), x / 8.0))
    return c


def white():
    c = Canvas(8, 8)
    c.fill((1, 1, 1, 1))
    return c


# ---------------------------------------------------------------- landscapes

W, H = 1024, 512


def ridge(seed, base, amp, waves):
    """A height function over x in pixels: a sum of sines (frequencies in whole periods across
    the picture, so the far edge meets itself when mirrored pieces alternate)."""
    rnd = _rng(seed)
    parts = [(amp * (0.55 ** k) * (0.6 + 0.4 * rnd()), waves * (k + 1) + int(rnd() * 3),
              rnd() * 2 * math.pi) for k in range(4)]

    def h(x):
        t = x / W * 2 * math.pi
        return base + sum(a * math.sin(f * t / 2 + p) for a, f, p in parts)
    return h


def _rng(seed):
    state = [seed * 2654435761 % 2 ** 32 or 1]

    def nxt():
        s = state[0]
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        state[0] = s
        return s / 2 ** 32
    return nxt


def fill_below(c, h, paint, top_soft=1.2):
    """Fills every column below the height h(x), anti-aliased at the edge."""
    px = c.px
    for i in range(c.w):
        top = h(i + 0.5)
        jmax = min(c.h, int(math.ceil(top + top_soft)) + 1)
        for j in range(0, jmax):
            cov = min(1.0, max(0.0, (top - (j + 0.5)) / top_soft + 0.5))
            if cov <= 0:
                continue
            col = paint if isinstance(paint, tuple) else paint(i + 0.5, j + 0.5)
            a = col[3] * cov
            k = (j * c.w + i) * 4
            inv = 1 - a
            px[k] = col[0] * a + px[k] * inv
            px[k + 1] = col[1] * a + px[k + 1] * inv
            px[k + 2] = col[2] * a + px[k + 2] * inv
            px[k + 3] = a + px[k + 3] * inv


def clouds(c, seed, colour, count=5):
    rnd = _rng(seed)
    for _ in range(count):
        cx, cy = 60 + rnd() * (W - 120), 330 + rnd() * 150
        s = 0.7 + rnd() * 0.6
        for (dx, dy, r) in ((0, 0, 34), (-38, -10, 24), (38, -8, 26), (-16, 14, 26), (18, 16, 22)):
            c.draw(ellipse(cx + dx * s, cy + dy * s, r * s * 1.25, r * s), colour, soft=2.5)


def trees(c, h, seed, colour, count, size):
    rnd = _rng(seed)
    for _ in range(count):
        x = 20 + rnd() * (W - 40)
        y = h(x) - 2
        s = size * (0.7 + rnd() * 0.6)
        c.draw(ellipse(x, y + s * 1.3, s * 0.75, s * 1.1), colour)
        c.draw(rbox(x, y + s * 0.3, s * 0.12, s * 0.5, 0), colour)


def landscape(layers, band, seed, sky_clouds=None, tree_colour=None):
    c = Canvas(W, H)
    if sky_clouds:
        clouds(c, seed + 7, sky_clouds)
    hs = []
    for k, (base, amp, waves, colour) in enumerate(layers):
        h = ridge(seed + k * 31, base, amp, waves)
        hs.append(h)
        last = k == len(layers) - 1
        # The nearest layer shades into the band colour at the bottom edge.
        paint = (lambda x, y, col=colour: mix(band, col, min(1.0, y / 90.0))) if last else colour
        fill_below(c, h, paint)
        if tree_colour and k == len(layers) - 2:
            trees(c, h, seed + 3, tree_colour, 14, 9)
    if tree_colour:
        trees(c, hs[-1], seed + 5, shade(layers[-1][3], 0.8), 10, 12)
    return c


THEMES = {
    "bg_meadow": dict(layers=[(330, 60, 2, hexc("#b9e3c6")), (250, 45, 3, hexc("#8ccf9b")),
                              (170, 35, 4, hexc("#5fb56e"))],
                      band=hexc("#4fa35f"), seed=11, sky_clouds=hexc("#ffffff", 0.85),
                      tree_colour=hexc("#4f9e60")),
    "bg_sunset": dict(layers=[(360, 90, 1, hexc("#c97aa6")), (270, 60, 2, hexc("#9a5a8e")),
                              (175, 40, 3, hexc("#6b3f73"))],
                      band=hexc("#5b3566"), seed=23, sky_clouds=hexc("#ffd3b0", 0.6)),
    "bg_night": dict(layers=[(370, 110, 1, hexc("#2d4f7c")), (280, 70, 2, hexc("#203d66")),
                             (180, 40, 3, hexc("#152b4d"))],
                     band=hexc("#11243f"), seed=37, tree_colour=hexc("#1a3357")),
    "bg_desert": dict(layers=[(320, 40, 1, hexc("#f2cf96")), (240, 35, 2, hexc("#e3b070")),
                              (165, 28, 3, hexc("#cf9552"))],
                      band=hexc("#c48a47"), seed=41, sky_clouds=hexc("#ffffff", 0.7)),
}


def _landscape_painter(name):
    return lambda: landscape(**THEMES[name])


TEXTURES = {"ball": ball, "arrow_body": arrow_body, "arrow_head": arrow_head,
            "wind_body": wind_body, "wind_head": wind_head, "flag": flag, "pole": pole,
            "white": white}
for _name in THEMES:
    TEXTURES[_name] = _landscape_painter(_name)


def main(names):
    for name in names or sorted(TEXTURES):
        if name not in TEXTURES:
            sys.exit("no texture named " + name)
        path = os.path.join(OUT, name + ".png")
        TEXTURES[name]().save(path)
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main(sys.argv[1:])
