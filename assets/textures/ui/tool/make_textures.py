#!/usr/bin/env python3
"""Paints the interface textures into assets/textures/ui/ (run from anywhere):

    python3 assets/textures/ui/tool/make_textures.py [NAME ...]

Without names every texture is painted; with names only those (for example "btn_brake_n").
Every picture keeps a transparent margin, so repeat-wrapped sampling never bleeds across
edges. Buttons come in pairs: NAME_n (normal) and NAME_p (pressed).
"""

import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from paint import (Canvas, arc, circle, ellipse, hexc, mix, polygon, rbox, rgrad, segment,  # noqa: E402
                   shade, star, stops, vgrad, hgrad, with_alpha)

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

WHITE = (1.0, 1.0, 1.0, 1.0)
BLACK = (0.0, 0.0, 0.0, 1.0)
NAVY = hexc("#0d1328")
GOLD = hexc("#ffc62e")
ORANGE = hexc("#ff7a1a")
CYAN = hexc("#3fd4ff")

TEXTURES = {}


def texture(name):
    def reg(fn):
        TEXTURES[name] = fn
        return fn
    return reg


# ---------------------------------------------------------------- shared pieces

def drop_shadow(c, shape, dy=-5, soft=7, a=0.45):
    c.draw(shape.moved(0, dy), with_alpha(BLACK, a), soft=soft)


def glossy_body(c, shape, top, bottom, gloss=0.30):
    """A vertical gradient face with a soft highlight over its upper half."""
    x0, y0, x1, y1 = shape.box
    c.draw(shape, vgrad(y0, y1, bottom, top))
    if gloss > 0:
        hl = rbox((x0 + x1) / 2, y1 - (y1 - y0) * 0.27, (x1 - x0) / 2 - 8, (y1 - y0) * 0.2,
                  (y1 - y0) * 0.18)
        c.draw(hl, vgrad(y1 - (y1 - y0) * 0.47, y1, with_alpha(WHITE, 0.0), with_alpha(WHITE, gloss)),
               clip=shape.grow(-3))


# ---------------------------------------------------------------- generic buttons (tinted)

def generic_button(pressed):
    c = Canvas(256, 112)
    face = rbox(128, 58, 120, 48, 26)
    if not pressed:
        drop_shadow(c, face, dy=-5, soft=6, a=0.5)
        c.draw(face, hexc("#4a4a4a"))
        glossy_body(c, face.grow(-5), WHITE, hexc("#bdbdbd"), gloss=0.45)
        c.draw(face.grow(-5).outline(2), with_alpha(WHITE, 0.55), clip=rbox(128, 80, 120, 30))
    else:
        # Pressed: sunk by a few pixels, darker, lit from below, with an inner shadow on top.
        sunk = face.moved(0, -3)
        drop_shadow(c, sunk, dy=-1, soft=3, a=0.4)
        c.draw(sunk, hexc("#303030"))
        inner = sunk.grow(-5)
        c.draw(inner, vgrad(inner.box[1], inner.box[3], hexc("#9a9a9a"), hexc("#4c4c4c")))
        c.draw(inner - inner.moved(0, -10), with_alpha(BLACK, 0.45), soft=3)
        c.draw(inner.outline(3), with_alpha(hexc("#ffffff"), 0.45))
    return c


@texture("btn_generic_n")
def _():
    return generic_button(False)


@texture("btn_generic_p")
def _():
    return generic_button(True)


# ---------------------------------------------------------------- panels

@texture("panel_dark")
def _():
    c = Canvas(256, 112)
    p = rbox(128, 56, 122, 50, 28)
    c.draw(p, vgrad(6, 106, with_alpha(hexc("#070a16"), 0.80), with_alpha(hexc("#1a2446"), 0.80)))
    c.draw(p.grow(-2).outline(3), with_alpha(WHITE, 0.30))
    return c


@texture("panel_card")
def _():
    c = Canvas(256, 320)
    p = rbox(128, 160, 122, 154, 30)
    drop_shadow(c, p, dy=-4, soft=5, a=0.35)
    c.draw(p, vgrad(6, 314, with_alpha(hexc("#080c1c"), 0.92), with_alpha(hexc("#1c2750"), 0.92)))
    c.draw(p.grow(-3).outline(4), with_alpha(hexc("#7fa6ff"), 0.45))
    return c


@texture("banner_orange")
def _():
    c = Canvas(256, 96)
    # A slanted banner: speed-lines feel for headers and the close-call message.
    b = polygon([(14, 8), (226, 8), (244, 88), (32, 88)])
    drop_shadow(c, b, dy=-4, soft=5, a=0.45)
    c.draw(b, vgrad(8, 88, hexc("#e23c08"), hexc("#ffb02e")))
    c.draw(b.grow(-4).outline(3), with_alpha(WHITE, 0.75))
    for k in range(3):
        c.draw(segment(40 + k * 14, 20, 54 + k * 14, 76, 2.2), with_alpha(WHITE, 0.35))
    return c


@texture("overlay_vignette")
def _():
    # Dark at the edges, lighter in the middle: behind pause and end menus.
    c = Canvas(64, 128)
    c.fill(lambda x, y: with_alpha(hexc("#050814"),
                                   0.42 + 0.36 * min(1.0, math.hypot((x - 32) / 32, (y - 64) / 64)) ** 1.5))
    return c


# ---------------------------------------------------------------- icons

@texture("icon_coin")
def _():
    c = Canvas(128, 128)
    drop_shadow(c, circle(64, 64, 54), dy=-4, soft=5, a=0.4)
    c.draw(circle(64, 64, 56), hexc("#b86e00"))
    c.draw(circle(64, 64, 51), vgrad(14, 114, hexc("#f29a06"), hexc("#ffe46a")))
    c.draw(circle(64, 64, 40).outline(5), hexc("#c77a00"))
    c.draw(circle(64, 64, 36), vgrad(28, 100, hexc("#ffd23a"), hexc("#fff09a")))
    c.draw(star(64, 63, 27, 11, 5), vgrad(36, 90, hexc("#e08a00"), hexc("#f7a90c")))
    c.draw(ellipse(46, 86, 14, 8), with_alpha(WHITE, 0.55), soft=4)
    return c


def flame_shape(cx, cy, s):
    """A teardrop flame: a round bottom under a curved point, s is the half width."""
    pts = []
    for k in range(33):
        t = k / 32.0
        a = math.pi * (1.0 + t)  # lower half circle, left to right
        pts.append((cx + s * math.cos(a), cy + s * math.sin(a)))
    for k in range(1, 24):
        t = k / 24.0
        # right side rising to the tip with a slight flick
        pts.append((cx + s * (1 - t) ** 1.3 + s * 0.25 * math.sin(t * math.pi) * t,
                    cy + s * 2.1 * t))
    for k in range(1, 24):
        t = 1 - k / 24.0
        pts.append((cx - s * (1 - t) ** 1.1 + s * 0.25 * math.sin(t * math.pi) * t,
                    cy + s * 2.1 * t * 0.96))
    return polygon(pts)


@texture("icon_flame")
def _():
    c = Canvas(128, 128)
    outer = flame_shape(64, 42, 32)
    c.draw(outer.moved(0, -3), with_alpha(BLACK, 0.35), soft=5)
    c.draw(outer, vgrad(10, 112, hexc("#e8260c"), hexc("#ffb020")))
    c.draw(flame_shape(64, 34, 20), vgrad(14, 80, hexc("#ff8a10"), hexc("#ffe860")))
    c.draw(flame_shape(64, 28, 10), hexc("#fff7c0"))
    return c


@texture("icon_ghost")
def _():
    c = Canvas(128, 128)
    head = circle(64, 72, 36)
    body = rbox(64, 50, 36, 26, 0)
    shape = head | body
    for k in range(4):
        shape = shape - circle(28 + 9 + k * 18, 24, 9.5)
    shape = shape & rbox(64, 70, 40, 56)
    c.draw(shape.moved(0, -3), with_alpha(BLACK, 0.3), soft=5)
    c.draw(shape, vgrad(20, 108, hexc("#8fdcff"), hexc("#f4fbff")))
    c.draw(shape.outline(3), hexc("#2d9fd8"))
    c.draw(ellipse(51, 74, 7, 10), hexc("#17304a"))
    c.draw(ellipse(77, 74, 7, 10), hexc("#17304a"))
    c.draw(circle(53, 78, 2.5), WHITE)
    c.draw(circle(79, 78, 2.5), WHITE)
    return c


@texture("icon_magnet")
def _():
    c = Canvas(128, 128)
    ring = arc(64, 66, 32, 22, 0, 180)
    legs = rbox(32, 42, 11, 24) | rbox(96, 42, 11, 24)
    shape = ring | legs
    c.draw(shape.moved(0, -3), with_alpha(BLACK, 0.3), soft=5)
    c.draw(shape, vgrad(18, 110, hexc("#b8141c"), hexc("#ff4a44")))
    c.draw(rbox(32, 24, 11, 8) | rbox(96, 24, 11, 8), vgrad(16, 32, hexc("#9aa4b4"), hexc("#f0f4fa")))
    c.draw(shape.outline(2.5), hexc("#5a070b"))
    return c


@texture("icon_flag")
def _():
    c = Canvas(128, 128)
    c.draw(rbox(30, 60, 5, 50, 3), hexc("#d8dde6"))
    flag = rbox(70, 86, 36, 22)
    c.draw(flag.moved(0, -3), with_alpha(BLACK, 0.3), soft=4)
    c.draw(flag, WHITE)
    for i in range(6):
        for j in range(4):
            if (i + j) % 2 == 0:
                c.draw(rbox(34 + 6 + i * 12, 64 + 5.5 + j * 11, 6, 5.5), hexc("#1a1a1a"))
    c.draw(flag.outline(2), hexc("#1a1a1a"))
    return c


@texture("icon_trophy")
def _():
    c = Canvas(128, 128)
    cup = (rbox(64, 84, 30, 22, 4) | circle(64, 64, 30)) & rbox(64, 80, 34, 30)
    handles = arc(34, 82, 12, 6, 90, 270) | arc(94, 82, 12, 6, -90, 90)
    stem = rbox(64, 40, 7, 12)
    base = rbox(64, 24, 24, 7, 3)
    shape = cup | handles | stem | base
    c.draw(shape.moved(0, -3), with_alpha(BLACK, 0.3), soft=4)
    c.draw(shape, vgrad(16, 110, hexc("#d98a00"), hexc("#ffe066")))
    c.draw(star(64, 78, 12, 5, 5), hexc("#fff6c4"))
    return c


@texture("icon_star")
def _():
    c = Canvas(128, 128)
    s = star(64, 62, 52, 22, 5)
    c.draw(s.moved(0, -3), with_alpha(BLACK, 0.3), soft=4)
    c.draw(s, vgrad(10, 116, hexc("#f39a00"), hexc("#ffe56a")))
    c.draw(s.outline(3), hexc("#b86800"))
    return c


@texture("icon_play")
def _():
    c = Canvas(128, 128)
    t = polygon([(40, 24), (40, 104), (104, 64)]).grow(-4).grow(6)
    c.draw(t, WHITE)
    return c


@texture("icon_replay")
def _():
    c = Canvas(128, 128)
    c.draw(arc(64, 62, 34, 13, 110, 30), WHITE)
    r = math.radians(30)
    arrowhead(c, 64 + 34 * math.cos(r), 62 + 34 * math.sin(r), -math.sin(r), math.cos(r), 22, WHITE)
    return c


@texture("icon_home")
def _():
    c = Canvas(128, 128)
    roof = polygon([(16, 66), (64, 110), (112, 66)])
    c.draw(roof.grow(-1), WHITE)
    house = rbox(64, 44, 32, 28) - rbox(64, 34, 10, 18)
    c.draw(house, WHITE)
    return c


@texture("icon_share")
def _():
    c = Canvas(128, 128)
    a, b, d = (36, 64), (90, 96), (90, 32)
    c.draw(segment(a[0], a[1], b[0], b[1], 5), WHITE)
    c.draw(segment(a[0], a[1], d[0], d[1], 5), WHITE)
    for p in (a, b, d):
        c.draw(circle(p[0], p[1], 15), WHITE)
    return c


@texture("icon_cart")
def _():
    c = Canvas(128, 128)
    basket = polygon([(30, 92), (108, 92), (98, 50), (42, 50)])
    c.draw(basket, WHITE)
    c.draw(segment(12, 104, 30, 104, 5) | segment(30, 104, 44, 46, 5), WHITE)
    c.draw(circle(50, 30, 9) | circle(92, 30, 9), WHITE)
    return c


@texture("icon_more")
def _():
    c = Canvas(128, 128)
    for i in range(2):
        for j in range(2):
            c.draw(rbox(42 + i * 44, 42 + j * 44, 17, 17, 6), WHITE)
    return c


@texture("icon_power")
def _():
    c = Canvas(128, 128)
    c.draw(arc(64, 58, 38, 12, 125, 55), WHITE)
    c.draw(segment(64, 62, 64, 106, 7), WHITE)
    return c


@texture("icon_plus")
def _():
    c = Canvas(128, 128)
    c.draw(circle(64, 64, 56), vgrad(8, 120, hexc("#13a24a"), hexc("#5cf08c")))
    c.draw(circle(64, 64, 56).outline(4), WHITE)
    c.draw(rbox(64, 64, 30, 9, 4) | rbox(64, 64, 9, 30, 4), WHITE)
    return c


@texture("icon_video")
def _():
    c = Canvas(128, 128)
    screen = rbox(64, 66, 52, 38, 12)
    c.draw(screen, WHITE)
    c.draw(polygon([(52, 48), (52, 84), (84, 66)]), hexc("#e0342c"))
    c.draw(segment(44, 16, 84, 16, 5), WHITE)
    return c


@texture("icon_speed")
def _():
    c = Canvas(128, 128)
    c.draw(arc(64, 52, 44, 12, 0, 180), WHITE)
    c.draw(segment(64, 52, 96, 84, 6), hexc("#ff5a3a"))
    c.draw(circle(64, 52, 10), WHITE)
    return c


@texture("icon_tag")
def _():
    c = Canvas(128, 128)
    tag = polygon([(20, 64), (50, 100), (110, 100), (110, 28), (50, 28)])
    c.draw(tag - circle(46, 64, 8), WHITE)
    return c


def chevron(left):
    c = Canvas(128, 128)
    pts = [(44, 20), (88, 64), (44, 108)]
    if left:
        pts = [(128 - x, y) for x, y in pts]
    c.draw(segment(*pts[0], *pts[1], 12) | segment(*pts[1], *pts[2], 12), WHITE)
    return c


@texture("icon_arrow_r")
def _():
    return chevron(False)


@texture("icon_arrow_l")
def _():
    return chevron(True)


# ---------------------------------------------------------------- heads-up display

def round_hud_button(pressed, body_top, body_bottom, icon_fn, rim=WHITE, glow=None):
    c = Canvas(192, 192)
    cx, cy = 96, 98
    if pressed and glow:
        c.draw(circle(cx, cy, 84), with_alpha(glow, 0.9), soft=14)
    drop_shadow(c, circle(cx, cy, 84), dy=-5 if not pressed else -2, soft=7, a=0.5)
    r = 86 if not pressed else 82
    c.draw(circle(cx, cy, r), with_alpha(rim, 0.95))
    body = circle(cx, cy, r - 8)
    glossy_body(c, body, body_top, body_bottom, gloss=0.35 if not pressed else 0.0)
    if pressed:
        c.draw(body.outline(6), with_alpha(BLACK, 0.25), clip=body)
    icon_fn(c, cx, cy if not pressed else cy - 2, pressed)
    return c


def brake_icon(c, cx, cy, pressed):
    col = WHITE if not pressed else hexc("#ffe0e0")
    c.draw(circle(cx, cy, 30).outline(8), col)
    c.draw(arc(cx, cy, 46, 8, 140, 220), col)
    c.draw(arc(cx, cy, 46, 8, -40, 40), col)
    c.draw(segment(cx, cy - 2, cx, cy + 14, 5), col)
    c.draw(circle(cx, cy - 13, 5), col)


def nitro_icon(c, cx, cy, pressed):
    outer = flame_shape(cx, cy - 30, 33)
    if pressed:
        c.draw(outer, vgrad(cy - 64, cy + 42, hexc("#fff3b0"), WHITE))
        c.draw(flame_shape(cx, cy - 38, 18), hexc("#ffb428"))
    else:
        c.draw(outer, vgrad(cy - 64, cy + 42, hexc("#ff6a10"), hexc("#ffd040")))
        c.draw(flame_shape(cx, cy - 38, 18), hexc("#fff2a8"))


@texture("btn_brake_n")
def _():
    return round_hud_button(False, hexc("#ff5a52"), hexc("#a8121c"), brake_icon)


@texture("btn_brake_p")
def _():
    return round_hud_button(True, hexc("#8c0c14"), hexc("#c8202a"), brake_icon,
                            rim=hexc("#ffd0c8"), glow=hexc("#ff3020"))


@texture("btn_nitro_n")
def _():
    return round_hud_button(False, hexc("#4a8cff"), hexc("#162e8a"), nitro_icon)


@texture("btn_nitro_p")
def _():
    return round_hud_button(True, hexc("#d8480a"), hexc("#ff9c28"), nitro_icon,
                            rim=hexc("#fff0b0"), glow=hexc("#ffa020"))


def small_hud_button(pressed, icon_fn):
    c = Canvas(128, 128)
    face = rbox(64, 66, 54, 54, 24)
    drop_shadow(c, face, dy=-4 if not pressed else -1, soft=5, a=0.5)
    if not pressed:
        c.draw(face, vgrad(12, 120, with_alpha(hexc("#0a1024"), 0.85), with_alpha(hexc("#26345e"), 0.85)))
        c.draw(face.grow(-2).outline(4), with_alpha(WHITE, 0.75))
    else:
        f = face.moved(0, -2)
        c.draw(f, vgrad(12, 120, hexc("#ffb020"), hexc("#ff7a10")))
        c.draw(f.grow(-2).outline(4), WHITE)
    icon_fn(c, 64, 66 if not pressed else 64, pressed)
    return c


def pause_icon(c, cx, cy, pressed):
    col = WHITE
    c.draw(rbox(cx - 14, cy, 8, 26, 3) | rbox(cx + 14, cy, 8, 26, 3), col)


def camera_icon(c, cx, cy, pressed):
    col = WHITE
    body = rbox(cx, cy - 4, 36, 24, 7) | rbox(cx - 8, cy + 22, 12, 6, 2)
    c.draw(body - circle(cx + 2, cy - 4, 17), col)
    c.draw(circle(cx + 2, cy - 4, 10), col)
    c.draw(circle(cx + 24, cy + 12, 3.5), hexc("#0d1328") if not pressed else hexc("#ff8a10"))


@texture("btn_pause_n")
def _():
    return small_hud_button(False, pause_icon)


@texture("btn_pause_p")
def _():
    return small_hud_button(True, pause_icon)


@texture("btn_camera_n")
def _():
    return small_hud_button(False, camera_icon)


@texture("btn_camera_p")
def _():
    return small_hud_button(True, camera_icon)


@texture("speedo_dial")
def _():
    c = Canvas(256, 256)
    cx, cy = 128, 128
    c.draw(circle(cx, cy, 120), with_alpha(BLACK, 0.35), soft=8)
    c.draw(circle(cx, cy, 116), rgrad(cx, cy, 116, with_alpha(hexc("#1e2a52"), 0.92),
                                      with_alpha(hexc("#070b18"), 0.92)))
    c.draw(circle(cx, cy, 116).outline(5), with_alpha(hexc("#c8d4ff"), 0.8))
    # The scale runs clockwise from 210 degrees (slow, lower left) to -30 (fast, lower right).
    n = 24
    for k in range(n + 1):
        a = math.radians(210 - 240 * k / n)
        big = k % 4 == 0
        r0, r1 = (80 if big else 90), 104
        col = WHITE if k < n * 0.72 else hexc("#ff4030")
        c.draw(segment(cx + r0 * math.cos(a), cy + r0 * math.sin(a),
                       cx + r1 * math.cos(a), cy + r1 * math.sin(a), 3.2 if big else 1.8), col)
    c.draw(arc(cx, cy, 110, 5, -30, 210 - 240 * 0.72), with_alpha(hexc("#ff4030"), 0.9))
    c.draw(arc(cx, cy, 110, 5, 210 - 240 * 0.72, 210), with_alpha(hexc("#3fd4ff"), 0.8))
    return c


@texture("speedo_needle")
def _():
    c = Canvas(32, 128)
    n = polygon([(16, 124), (22, 20), (16, 4), (10, 20)])
    c.draw(n.moved(0, -2), with_alpha(BLACK, 0.35), soft=3)
    c.draw(n, vgrad(4, 124, hexc("#ff3a1a"), hexc("#ffb060")))
    return c


@texture("speedo_hub")
def _():
    c = Canvas(64, 64)
    c.draw(circle(32, 32, 24), vgrad(8, 56, hexc("#8a94aa"), hexc("#eef2fa")))
    c.draw(circle(32, 32, 24).outline(3), hexc("#20283c"))
    return c


@texture("flame_edge")
def _():
    # A flame-coloured glow that fades towards the screen's middle, for the nitrous burn.
    c = Canvas(64, 256)
    c.fill(lambda x, y: (1.0, 0.45 + 0.4 * (y / 256.0), 0.1,
                         max(0.0, 1.0 - x / 60.0) ** 1.4 * (0.45 + 0.55 * (1 - y / 256.0))))
    return c


def arrowhead(c, x, y, dx, dy, size, col):
    """A triangle whose tip is `size` beyond (x, y) along the unit direction (dx, dy)."""
    px, py = -dy, dx
    c.draw(polygon([(x + dx * size, y + dy * size), (x + px * size * 0.8, y + py * size * 0.8),
                    (x - px * size * 0.8, y - py * size * 0.8)]), col)


@texture("phone_tilt")
def _():
    c = Canvas(256, 224)
    cx, cy = 128, 96
    ang = math.radians(-16)

    def rot(p):
        x, y = p[0] - cx, p[1] - cy
        return (cx + x * math.cos(ang) - y * math.sin(ang), cy + x * math.sin(ang) + y * math.cos(ang))

    def rrect_pts(hw, hh, r, seg=6):
        pts = []
        for qx, qy, a0 in ((hw - r, hh - r, 0), (-hw + r, hh - r, 90), (-hw + r, -hh + r, 180),
                           (hw - r, -hh + r, 270)):
            for k in range(seg + 1):
                a = math.radians(a0 + 90 * k / seg)
                pts.append((cx + qx + r * math.cos(a), cy + qy + r * math.sin(a)))
        return [rot(p) for p in pts]

    phone = polygon(rrect_pts(40, 72, 13))
    c.draw(phone.moved(0, -4), with_alpha(BLACK, 0.4), soft=6)
    c.draw(phone, hexc("#e8ecf4"))
    c.draw(polygon(rrect_pts(33, 58, 5)), vgrad(30, 160, hexc("#1d3f8a"), hexc("#55a0ff")))
    road = polygon([rot((cx - 20, cy - 56)), rot((cx + 20, cy - 56)), rot((cx + 4, cy + 30)),
                    rot((cx - 4, cy + 30))])
    c.draw(road, hexc("#3c3f48"))
    c.draw(circle(*rot((cx, cy - 36)), 6), hexc("#ff7a1a"))
    # A double-headed arc over the phone: rock it left and right.
    acx, acy, ar = 128, 40, 150
    a0, a1 = 62, 118
    yellow = hexc("#ffc62e")
    c.draw(arc(acx, acy, ar, 10, a0 + 4, a1 - 4), yellow)
    for a, sgn in ((a0, -1), (a1, 1)):
        r = math.radians(a)
        x, y = acx + ar * math.cos(r), acy + ar * math.sin(r)
        # tangent pointing away from the arc's middle
        dx, dy = -math.sin(r) * sgn, math.cos(r) * sgn
        arrowhead(c, x, y, dx, dy, 20, yellow)
    return c


@texture("keycap")
def _():
    c = Canvas(96, 96)
    k = rbox(48, 50, 40, 40, 12)
    c.draw(k.moved(0, -4), hexc("#4a5068"))
    c.draw(k, vgrad(10, 90, hexc("#c8cede"), WHITE))
    c.draw(k.outline(2), hexc("#4a5068"))
    return c


@texture("sticker_new")
def _():
    c = Canvas(128, 128)
    s = star(64, 64, 60, 46, 14, rot=0)
    c.draw(s.moved(0, -3), with_alpha(BLACK, 0.35), soft=4)
    c.draw(s, rgrad(64, 64, 60, hexc("#ffe14a"), hexc("#ff6a00")))
    c.draw(circle(64, 64, 40), rgrad(64, 64, 40, hexc("#ff3a2a"), hexc("#c40e1c")))
    c.draw(circle(64, 64, 40).outline(3), WHITE)
    return c


@texture("spinner")
def _():
    c = Canvas(128, 128)
    cx, cy, r = 64, 64, 46
    c.draw(circle(cx, cy, r).outline(12), with_alpha(WHITE, 0.12))
    # A tail that fades in towards the head (the spinner turns clockwise).
    steps = 36
    for k in range(steps):
        a0 = 90 + k * 300 / steps
        a1 = a0 + 300 / steps + 1
        t = 1 - k / steps
        c.draw(arc(cx, cy, r, 12, a0, a1), with_alpha(mix(hexc("#ff7a1a"), hexc("#ffd040"), t), t))
    c.draw(circle(cx, cy + r, 8), hexc("#ffe060"))
    return c


@texture("lamp_on")
def _():
    c = Canvas(64, 64)
    c.draw(circle(32, 32, 26), with_alpha(hexc("#ffd84a"), 0.8), soft=8)
    c.draw(circle(32, 32, 20), rgrad(28, 38, 22, hexc("#fffbe0"), hexc("#ffb400")))
    c.draw(circle(32, 32, 20).outline(2.5), hexc("#a86a00"))
    return c


@texture("lamp_off")
def _():
    c = Canvas(64, 64)
    c.draw(circle(32, 32, 21), hexc("#1a2038"))
    c.draw(circle(32, 32, 21).outline(3), hexc("#5a6488"))
    return c


@texture("logo_emblem")
def _():
    c = Canvas(512, 192)
    # A slanted plate with speed stripes either side, behind the game's name.
    for k in range(3):
        a = 0.9 - 0.25 * k
        x = 70 - k * 24
        c.draw(polygon([(x - 12, 44), (x, 44), (x + 36, 148), (x + 24, 148)]), with_alpha(hexc("#ffb020"), a))
        x2 = 442 + k * 24
        c.draw(polygon([(x2 + 12, 148), (x2, 148), (x2 - 36, 44), (x2 - 24, 44)]),
               with_alpha(hexc("#ffb020"), a))
    plate = polygon([(76, 30), (400, 30), (436, 162), (112, 162)])
    c.draw(plate.moved(0, -6), with_alpha(BLACK, 0.5), soft=8)
    c.draw(plate, vgrad(30, 162, hexc("#10162e"), hexc("#27366a")))
    c.draw(plate.grow(-5).outline(5), hexc("#ff7a1a"))
    return c


@texture("stripe_glow")
def _():
    # A soft horizontal light bar for separators and speed streaks.
    c = Canvas(256, 16)
    c.fill(lambda x, y: (1.0, 1.0, 1.0, (1 - abs(y - 8) / 8.0) ** 2 * (1 - abs(x - 128) / 128.0) ** 0.6))
    return c


# ---------------------------------------------------------------- level thumbnails

def thumb_frame(c):
    """Cuts rounded corners and draws the frame of a level picture."""
    w, h = c.w, c.h
    inside = rbox(w / 2, h / 2, w / 2 - 4, h / 2 - 4, 16)
    # Clear everything outside the rounded frame.
    for j in range(h):
        for i in range(w):
            d = inside(i + 0.5, j + 0.5)
            cov = min(max(0.5 - d, 0.0), 1.0)
            if cov < 1.0:
                k = (j * w + i) * 4
                for q in range(4):
                    c.px[k + q] *= cov
    c.draw(inside.grow(-1).outline(4), with_alpha(WHITE, 0.9))


def sky_ground(c, sky_top, sky_low, ground, horizon=62):
    w, h = c.w, c.h
    c.draw(rbox(w / 2, (horizon + h) / 2, w / 2, (h - horizon) / 2 + 1), vgrad(horizon, h, sky_low, sky_top))
    c.draw(rbox(w / 2, horizon / 2, w / 2, horizon / 2 + 1), ground)


def road(c, horizon=62, col=hexc("#3a3d46"), lines=WHITE, width=70):
    w = c.w
    c.draw(polygon([(w / 2 - width, 0), (w / 2 + width, 0), (w / 2 + 6, horizon), (w / 2 - 6, horizon)]), col)
    for k in range(4):
        y0 = 4 + k * 15
        y1 = y0 + 8 - k
        s0, s1 = 1 - y0 / horizon, 1 - y1 / horizon
        c.draw(polygon([(w / 2 - 2.5 * s0, y0), (w / 2 + 2.5 * s0, y0), (w / 2 + 2.5 * s1, y1),
                        (w / 2 - 2.5 * s1, y1)]), lines)


def skyline(c, base, col, seed, count=12, hmin=14, hmax=46, windows=None):
    rnd = seed
    x = 0
    while x < c.w:
        rnd = (rnd * 1103515245 + 12345) & 0x7FFFFFFF
        bw = 12 + rnd % 14
        rnd = (rnd * 1103515245 + 12345) & 0x7FFFFFFF
        bh = hmin + rnd % (hmax - hmin)
        c.draw(rbox(x + bw / 2, base + bh / 2, bw / 2 - 1, bh / 2), col)
        if windows:
            for wy in range(base + 4, base + bh - 3, 6):
                for wx in range(x + 3, x + bw - 3, 5):
                    rnd = (rnd * 1103515245 + 12345) & 0x7FFFFFFF
                    if rnd % 3:
                        c.draw(rbox(wx + 1, wy + 1, 1.2, 1.5), windows)
        x += bw


def palm(c, x, y, s=1.0):
    c.draw(segment(x, y, x + 6 * s, y + 34 * s, 2.5 * s), hexc("#6b4524"))
    for a in (10, 50, 130, 170, 90):
        r = math.radians(a)
        c.draw(ellipse(x + 6 * s + 11 * s * math.cos(r), y + 34 * s + 5 * s * math.sin(r), 11 * s, 3.5 * s),
               hexc("#2f8a2a"))


def level_thumb(kind):
    c = Canvas(192, 112)
    hz = 62
    if kind == "highway":
        sky_ground(c, hexc("#2f6fd8"), hexc("#bfe0ff"), hexc("#4f9a3a"))
        c.draw(polygon([(0, hz), (40, hz + 26), (80, hz + 8), (130, hz + 30), (192, hz + 4), (192, hz)]),
               hexc("#6f8fc0"))
        road(c)
    elif kind == "city":
        sky_ground(c, hexc("#f08a4a"), hexc("#ffd8a0"), hexc("#54575f"))
        skyline(c, hz, hexc("#3a3450"), 7, windows=hexc("#ffd070"))
        road(c)
    elif kind == "beachday":
        sky_ground(c, hexc("#36a8ff"), hexc("#d4f2ff"), hexc("#f2d79a"))
        c.draw(circle(150, 96, 10), hexc("#fff3a0"))
        c.draw(rbox(96, hz - 6, 96, 8), hexc("#1e9ad8"))
        road(c, width=60)
        palm(c, 22, 20)
        palm(c, 160, 16, 1.1)
    elif kind == "beachnight":
        sky_ground(c, hexc("#060a24"), hexc("#2a2e6a"), hexc("#6b6048"))
        for i in range(18):
            c.draw(circle((i * 53) % 190 + 2, hz + 12 + (i * 37) % 36, 1.1), WHITE)
        c.draw(circle(148, 94, 9), hexc("#f4f0d8"))
        c.draw(rbox(96, hz - 6, 96, 8), hexc("#0e2450"))
        c.draw(ellipse(148, hz - 6, 12, 4), with_alpha(hexc("#f4f0d8"), 0.45), soft=3)
        road(c, col=hexc("#24262e"), width=60)
        palm(c, 24, 18)
    elif kind == "Bridgevalley":
        sky_ground(c, hexc("#4a9ae8"), hexc("#d0ecff"), hexc("#3f8a38"))
        c.draw(polygon([(0, hz), (50, hz + 34), (100, hz), (150, hz + 28), (192, hz + 10), (192, hz)]),
               hexc("#2f6e34"))
        c.draw(rbox(96, 20, 96, 12), hexc("#2a7ec8"))
        c.draw(rbox(96, 38, 96, 3), hexc("#8a5a3a"))
        for k in range(7):
            c.draw(arc(14 + k * 28, 38, 14, 3, 0, 180), hexc("#c84a2a"))
        road(c)
    elif kind == "Island":
        sky_ground(c, hexc("#1fa0ff"), hexc("#c0f0ff"), hexc("#1e8ad0"))
        c.draw(ellipse(96, hz, 80, 18), hexc("#f2d79a"))
        c.draw(ellipse(96, hz + 4, 60, 14), hexc("#3f9a3a"))
        palm(c, 60, hz + 4, 0.9)
        palm(c, 120, hz + 6, 1.0)
        road(c, width=54)
    elif kind == "Desert":
        sky_ground(c, hexc("#ff9a3a"), hexc("#ffe0a0"), hexc("#e0a050"))
        c.draw(circle(40, 92, 12), hexc("#fff0b0"))
        for k in range(3):
            c.draw(ellipse(20 + k * 80, hz - 2, 60, 14), hexc("#c8863a"))
        c.draw(rbox(160, 42, 4, 16, 3) | rbox(153, 46, 3, 6, 2) | rbox(167, 50, 3, 6, 2), hexc("#3f7a30"))
        road(c, col=hexc("#5a4a3a"))
    elif kind == "Village":
        sky_ground(c, hexc("#5ab0ff"), hexc("#e0f4ff"), hexc("#6aa84a"))
        for k, x in enumerate((22, 60, 140, 176)):
            c.draw(rbox(x, hz + 6, 12, 8), hexc("#e8d8b0"))
            c.draw(polygon([(x - 16, hz + 13), (x + 16, hz + 13), (x, hz + 26)]), hexc("#b8442a"))
        for x in (95, 110):
            c.draw(circle(x, hz + 12, 8), hexc("#2f7a2a"))
        road(c, col=hexc("#8a7a5a"))
    elif kind == "UrbanCity":
        sky_ground(c, hexc("#6aa0d8"), hexc("#e4eef8"), hexc("#5a5e66"))
        skyline(c, hz, hexc("#5a7494"), 3, hmin=20, hmax=50, windows=hexc("#bfe4ff"))
        road(c)
    elif kind == "NightCity":
        sky_ground(c, hexc("#0a0820"), hexc("#3a1a5a"), hexc("#24242c"))
        skyline(c, hz, hexc("#14122a"), 11, hmin=18, hmax=50, windows=hexc("#ffd24a"))
        c.draw(rbox(96, hz, 96, 1.5), with_alpha(hexc("#ff40c0"), 0.9))
        road(c, col=hexc("#1e1e26"), lines=hexc("#ffd24a"))
    thumb_frame(c)
    return c


for _kind in ("highway", "city", "beachday", "beachnight", "Bridgevalley", "Island", "Desert",
              "Village", "UrbanCity", "NightCity"):
    TEXTURES["level_" + _kind] = (lambda k: (lambda: level_thumb(k)))(_kind)


# ---------------------------------------------------------------- house ad

@texture("ad_creative")
def _():
    # The game's own advertisement: a night road into the city, a rider on nitrous in front.
    c = Canvas(512, 384)
    w, hz = 512, 176
    sky_ground(c, hexc("#0a0820"), hexc("#43206a"), hexc("#1b1b24"), horizon=hz)
    for i in range(28):
        c.draw(circle((i * 97) % 508 + 2, hz + 60 + (i * 53) % 140, 1.3), with_alpha(WHITE, 0.8))
    skyline(c, hz, hexc("#15122c"), 11, hmin=26, hmax=118, windows=hexc("#ffd24a"))
    c.draw(rbox(w / 2, hz, w / 2, 2.5), with_alpha(hexc("#ff40c0"), 0.95), soft=3)
    c.draw(polygon([(w / 2 - 250, 0), (w / 2 + 250, 0), (w / 2 + 16, hz), (w / 2 - 16, hz)]),
           hexc("#2a2b35"))
    for side in (-1, 1):
        c.draw(polygon([(w / 2 + side * 238, 0), (w / 2 + side * 250, 0), (w / 2 + side * 16, hz),
                        (w / 2 + side * 14, hz)]), with_alpha(WHITE, 0.85))
    for lane in (-1, 1):
        for k in range(6):
            y0, y1 = 6 + k * 29, 22 + k * 28
            if y1 > hz - 4:
                break
            x0 = w / 2 + lane * 84 * (1 - y0 / hz)
            x1 = w / 2 + lane * 84 * (1 - y1 / hz)
            t0, t1 = 4.5 * (1 - y0 / hz), 4.5 * (1 - y1 / hz)
            c.draw(polygon([(x0 - t0, y0), (x0 + t0, y0), (x1 + t1, y1), (x1 - t1, y1)]), hexc("#ffd24a"))
    # Traffic ahead: tail lights in pairs, smaller with distance.
    for x, y, s in ((150, 120, 1.0), (330, 140, 0.7), (270, 158, 0.45)):
        c.draw(rbox(x, y, 30 * s, 16 * s, 5 * s), hexc("#3a3f55"))
        for d in (-1, 1):
            c.draw(rbox(x + d * 20 * s, y, 6 * s, 4 * s, 2 * s), hexc("#ff3030"))
            c.draw(circle(x + d * 20 * s, y, 12 * s), with_alpha(hexc("#ff3030"), 0.35), soft=6 * s)
    # The rider from behind, the flame of the nitrous under the tail.
    cx = w / 2
    c.draw(ellipse(cx, 16, 70, 10), with_alpha(BLACK, 0.5), soft=8)
    c.draw(rbox(cx, 50, 15, 38, 12), hexc("#111217"))
    for d in (-1, 1):
        fx = cx + d * 34
        c.draw(polygon([(fx - 11, 82), (fx + 11, 82), (fx + d * 6, 20)]), with_alpha(ORANGE, 0.9), soft=4)
        c.draw(polygon([(fx - 5, 82), (fx + 5, 82), (fx + d * 3, 44)]), GOLD, soft=2)
    c.draw(rbox(cx, 100, 44, 26, 12), vgrad(74, 126, hexc("#a81f2a"), hexc("#ff4a4a")))
    c.draw(rbox(cx, 82, 20, 5, 2), hexc("#ff2a2a"))
    c.draw(circle(cx, 82, 26), with_alpha(hexc("#ff2a2a"), 0.35), soft=10)
    c.draw(rbox(cx, 150, 36, 34, 16), vgrad(116, 184, hexc("#1c1f2a"), hexc("#3a4058")))
    for d in (-1, 1):
        c.draw(segment(cx + d * 30, 170, cx + d * 62, 128, 9), hexc("#2a2f40"))
    c.draw(circle(cx, 204, 28), vgrad(176, 232, hexc("#b81e28"), hexc("#ff5a4a")))
    c.draw(rbox(cx, 212, 22, 5, 3), with_alpha(WHITE, 0.8))
    thumb_frame(c)
    return c


# ---------------------------------------------------------------- main

def main(names):
    todo = names or list(TEXTURES)
    for name in todo:
        if name not in TEXTURES:
            sys.exit("unknown texture " + name)
        TEXTURES[name]().save(os.path.join(OUT, name + ".png"))
        print("painted", name)


if __name__ == "__main__":
    main(sys.argv[1:])
