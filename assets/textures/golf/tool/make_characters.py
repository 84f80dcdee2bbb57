#!/usr/bin/env python3
"""Paints the golf characters and writes their data (run from anywhere):

    python3 assets/textures/golf/tool/make_characters.py

Every character is a ball: a sphere (templates/golf/meshes/Ball.json, finer than the built-in
one so it stays round when the character screen shows it large) wearing its own picture,
painted here as a function of the direction from the ball's centre and unrolled onto an
equirectangular texture (textures/golf/characters/NAME.png, u around the y axis, v from the
bottom pole to the top one, as the sphere's texture coordinates run). Each character's
template (templates/golf/characters/NAME.json) holds the sphere, a lit material with that
picture and its Character: name, price in coins and whether it is free. The list at the end
(CHARACTERS) is the carousel's order, and the order the character manager lists them in.
"""

import json
import math
import os
import random
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "ui", "tool"))

from paint import Canvas, hexc, mix  # noqa: E402

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
TEX_DIR = os.path.join(ASSETS, "textures", "golf", "characters")
TEMPLATE_DIR = os.path.join(ASSETS, "templates", "golf", "characters")
MESH = os.path.join(ASSETS, "templates", "golf", "meshes", "Ball.json")
W, H = 256, 128


# ---------------------------------------------------------------- vectors

def norm(v):
    n = math.sqrt(sum(c * c for c in v)) or 1.0
    return tuple(c / n for c in v)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def angle(a, b):
    return math.acos(max(-1.0, min(1.0, dot(a, b))))


def smooth(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def direction(u, v):
    """The sphere's point for texture coordinates (u, v), as Mesh's sphere lays them out."""
    theta = 2 * math.pi * u
    phi = math.pi * (1 - v)
    return (math.sin(phi) * math.cos(theta), math.cos(phi), math.sin(phi) * math.sin(theta))


def fibonacci(n):
    pts = []
    g = math.pi * (3 - math.sqrt(5))
    for i in range(n):
        y = 1 - 2 * (i + 0.5) / n
        r = math.sqrt(1 - y * y)
        pts.append((r * math.cos(g * i), y, r * math.sin(g * i)))
    return pts


ICOSA = [norm(p) for p in [(0, 1, t) for t in (1.618, -1.618)] + [(0, -1, t) for t in (1.618, -1.618)] +
         [(1, t, 0) for t in (1.618, -1.618)] + [(-1, t, 0) for t in (1.618, -1.618)] +
         [(t, 0, 1) for t in (1.618, -1.618)] + [(t, 0, -1) for t in (1.618, -1.618)]]


def seam_curve(a=0.72, n=720):
    """The closed curve of a tennis ball's or baseball's seam, on the unit sphere."""
    b = 1 - a
    c = 2 * math.sqrt(a * b)
    out = []
    for i in range(n):
        t = 2 * math.pi * i / n
        out.append(norm((a * math.cos(t) + b * math.cos(3 * t), c * math.sin(2 * t),
                         a * math.sin(t) - b * math.sin(3 * t))))
    return out


def nearest_on(curve, d):
    best, at = 9.0, 0
    for i, p in enumerate(curve):
        e = angle(p, d)
        if e < best:
            best, at = e, i
    return best, at


def value_noise(seed):
    rnd = random.Random(seed)
    grid = {}

    def lattice(i, j, k):
        key = (i, j, k)
        if key not in grid:
            grid[key] = rnd.random()
        return grid[key]

    def noise(x, y, z):
        i, j, k = math.floor(x), math.floor(y), math.floor(z)
        fx, fy, fz = x - i, y - j, z - k
        fx, fy, fz = (f * f * (3 - 2 * f) for f in (fx, fy, fz))
        total = 0.0
        for di in (0, 1):
            for dj in (0, 1):
                for dk in (0, 1):
                    w = (fx if di else 1 - fx) * (fy if dj else 1 - fy) * (fz if dk else 1 - fz)
                    total += w * lattice(i + di, j + dj, k + dk)
        return total

    def fbm(d, scale=2.0):
        s, amp, total, norm_ = scale, 0.5, 0.0, 0.0
        for _ in range(4):
            total += amp * noise(d[0] * s + 10, d[1] * s + 20, d[2] * s + 30)
            norm_ += amp
            s *= 2
            amp *= 0.5
        return total / norm_

    return fbm


# ---------------------------------------------------------------- the balls

def classic():
    dimples = fibonacci(140)
    white, dent = hexc("#f7f8fa"), hexc("#c9d0d8")

    def paint(d):
        e = min(angle(p, d) for p in dimples)
        return mix(dent, white, smooth(0.05, 0.15, e))
    return paint


def tennis():
    curve = seam_curve(0.72)
    felt, felt2, seam = hexc("#d7ec3d"), hexc("#bcd52c"), hexc("#fbfbf2")
    fbm = value_noise(3)

    def paint(d):
        e, _ = nearest_on(curve, d)
        base = mix(felt2, felt, fbm(d, 6))
        return mix(seam, base, smooth(0.035, 0.06, e))
    return paint


def beach():
    colours = [hexc(c) for c in ("#e8402f", "#ffd23f", "#2f7de1", "#f7f7f7", "#34b35a", "#ff8a1f")]
    cap = hexc("#f7f7f7")

    def paint(d):
        if abs(d[1]) > 0.93:
            return cap
        theta = math.atan2(d[2], d[0]) % (2 * math.pi)
        return colours[int(theta / (2 * math.pi) * 6) % 6]
    return paint


def basket():
    orange, line = hexc("#e8741c"), hexc("#2a1a10")
    fbm = value_noise(5)

    def paint(d):
        w = 0.025
        dist = min(abs(d[1]), abs(d[2]), abs(math.hypot(d[1], d[2]) - 0.72))
        base = mix(hexc("#c85f12"), orange, 0.6 + 0.4 * fbm(d, 12))
        return mix(line, base, smooth(w, w + 0.02, dist))
    return paint


def soccer():
    white, black, seam = hexc("#f8f8f8"), hexc("#1c1c22"), hexc("#b8bcc4")

    def paint(d):
        v = max(ICOSA, key=lambda p: dot(p, d))
        # Distance to the pentagon around the nearest vertex, in its tangent plane.
        up = (0, 1, 0) if abs(v[1]) < 0.9 else (1, 0, 0)
        ex = norm((up[1] * v[2] - up[2] * v[1], up[2] * v[0] - up[0] * v[2], up[0] * v[1] - up[1] * v[0]))
        ey = (v[1] * ex[2] - v[2] * ex[1], v[2] * ex[0] - v[0] * ex[2], v[0] * ex[1] - v[1] * ex[0])
        x, y = dot(d, ex), dot(d, ey)
        a = math.atan2(y, x)
        r = math.hypot(x, y)
        sector = (a % (2 * math.pi / 5)) - math.pi / 5
        edge = r * math.cos(sector) / math.cos(math.pi / 5)
        if edge < 0.33:
            return mix(black, seam, smooth(0.31, 0.33, edge))
        # The seams between the white hexagons.
        lines = abs(math.sin(a * 2.5)) * r
        return mix(seam, white, smooth(0.0, 0.03, abs(edge - 0.55) + lines * 0.3))
    return paint


def baseball():
    curve = seam_curve(0.72)
    leather, stitch = hexc("#f6f1e6"), hexc("#d12b2b")
    n = len(curve)

    def paint(d):
        e, at = nearest_on(curve, d)
        # Stitches: short strokes across the seam, on both sides of it.
        if 0.025 < e < 0.085:
            phase = (at / n * 96) % 1.0
            if phase < 0.45:
                return mix(stitch, leather, smooth(0.065, 0.085, e))
        return mix(hexc("#e3dccd"), leather, smooth(0.0, 0.02, e))
    return paint


def melon():
    light, dark = hexc("#7cc24b"), hexc("#2f7a2a")

    def paint(d):
        theta = math.atan2(d[2], d[0])
        phi = math.acos(max(-1, min(1, d[1])))
        s = math.sin(theta * 7 + 0.45 * math.sin(phi * 9))
        return mix(light, dark, smooth(0.1, 0.45, s))
    return paint


def eight():
    black, white = hexc("#141419"), hexc("#fafafa")
    front = (0, 0, -1)

    def paint(d):
        e = angle(front, d)
        if e > 0.5:
            return black
        # An "8": two rings in the white disc.
        x, y = d[0], d[1]
        ring = min(abs(math.hypot(x, y - 0.12) - 0.085), abs(math.hypot(x, y + 0.11) - 0.1))
        disc = mix(white, black, smooth(0.47, 0.5, e))
        return mix(black, disc, smooth(0.018, 0.032, ring))
    return paint


def moon():
    rnd = random.Random(11)
    craters = [(norm((rnd.uniform(-1, 1), rnd.uniform(-1, 1), rnd.uniform(-1, 1))),
                rnd.uniform(0.08, 0.28)) for _ in range(26)]
    fbm = value_noise(7)

    def paint(d):
        c = mix(hexc("#9ea3ab"), hexc("#d9dce1"), fbm(d, 3))
        for centre, r in craters:
            e = angle(centre, d)
            if e < r * 1.2:
                if e < r:
                    c = mix(c, hexc("#7d828b"), 0.55 * (1 - e / r) + 0.15)
                else:
                    c = mix(c, hexc("#eceef1"), 0.5 * (1 - (e - r) / (0.2 * r)))
        return c
    return paint


def planet():
    fbm = value_noise(13)
    sea, deep, land, high, ice = (hexc(c) for c in ("#2a7fd6", "#1a4f9c", "#4caf50", "#c9b27a", "#f4f8ff"))

    def paint(d):
        if abs(d[1]) > 0.88:
            return ice
        h = fbm(d, 2.2)
        if h < 0.52:
            return mix(deep, sea, h / 0.52)
        return mix(land, high, smooth(0.6, 0.72, h))
    return paint


# (template and file name, name shown and keyed, price, free, painter)
CHARACTERS = [
    ("Classic", "Classic", 0, True, classic),
    ("Tennis", "Tennis", 0, True, tennis),
    ("Beach", "Beach", 0, True, beach),
    ("Basket", "Basket", 100, False, basket),
    ("Soccer", "Soccer", 150, False, soccer),
    ("Baseball", "Baseball", 200, False, baseball),
    ("Melon", "Melon", 300, False, melon),
    ("Eight", "Eight", 400, False, eight),
    ("Moon", "Moon", 600, False, moon),
    ("Planet", "Planet", 1000, False, planet),
]


def texture(painter, path):
    c = Canvas(W, H)
    for j in range(H):
        for i in range(W):
            acc = [0.0, 0.0, 0.0]
            for (a, b) in ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)):
                col = painter(direction((i + a) / W, (j + b) / H))
                for k in range(3):
                    acc[k] += col[k] / 4
            k = (j * W + i) * 4
            c.px[k:k + 4] = [acc[0], acc[1], acc[2], 1.0]
    c.save(path)


def sphere_mesh(rings=24, segments=48):
    verts, normals, uvs, tris = [], [], [], []
    for r in range(rings + 1):
        phi = math.pi * r / rings
        for s in range(segments + 1):
            theta = 2 * math.pi * s / segments
            n = (math.sin(phi) * math.cos(theta), math.cos(phi), math.sin(phi) * math.sin(theta))
            verts.append([round(c * 0.5, 5) for c in n])
            normals.append([round(c, 5) for c in n])
            uvs.append([round(s / segments, 5), round(1 - r / rings, 5)])
    for r in range(rings):
        for s in range(segments):
            a = r * (segments + 1) + s
            c = a + segments + 1
            tris += [a, a + 1, c + 1, a, c + 1, c]
    return {"vertices": verts, "normals": normals, "uvs": uvs, "triangles": tris}


def template(name, shown, price, free):
    return {
        "name": name,
        "components": [
            {"type": "MeshFilter", "mesh": "templates/golf/meshes/Ball.json"},
            {"type": "MeshRenderer",
             "materials": [{"shader": "Standard",
                            "texture": {"file": "textures/golf/characters/%s.png" % name.lower(),
                                        "wrap": "clamp"}}]},
            {"type": "Character", "characterName": shown, "price": price, "isFree": free},
        ],
    }


def main():
    os.makedirs(TEX_DIR, exist_ok=True)
    os.makedirs(TEMPLATE_DIR, exist_ok=True)
    os.makedirs(os.path.dirname(MESH), exist_ok=True)
    with open(MESH, "w") as f:
        json.dump(sphere_mesh(), f, separators=(",", ":"))
        f.write("\n")
    names = sys.argv[1:]
    for name, shown, price, free, painter in CHARACTERS:
        with open(os.path.join(TEMPLATE_DIR, name + ".json"), "w") as f:
            f.write("// A golf character (written by textures/golf/tool/make_characters.py).\n")
            json.dump(template(name, shown, price, free), f, indent=2)
            f.write("\n")
        if names and name not in names:
            continue
        texture(painter(), os.path.join(TEX_DIR, name.lower() + ".png"))
        print("painted", name)


if __name__ == "__main__":
    main()
