#!/usr/bin/env python3
"""Paints the golf interface's pictures into assets/textures/golf/ui/ (run from anywhere):

    python3 assets/textures/golf/tool/make_interface.py [NAME ...]

Icons are white on transparent, 128 x 128, so a button tints them; the coin, the gift box, the
burst and the ribbon are painted in their colours. Without names every picture is painted.
"""

import math
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "ui", "tool"))

from paint import (Canvas, arc, circle, hexc, mix, polygon, rbox, rgrad, segment,  # noqa: E402
                   star, vgrad)

OUT = os.path.normpath(os.path.join(HERE, "..", "ui"))
WHITE = (1, 1, 1, 1)
S = 128


def icon():
    return Canvas(S, S)


def gear():
    c = icon()
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        teeth.append(rbox(64 + 40 * math.cos(a), 64 + 40 * math.sin(a), 11, 11, 3))
    body = circle(64, 64, 38)
    for t in teeth:
        body = body | t
    c.draw(body - circle(64, 64, 15), WHITE)
    return c


def trophy():
    c = icon()
    cup = polygon([(30, 104), (98, 104), (92, 70), (78, 56), (50, 56), (36, 70)])
    c.draw(cup, WHITE)
    c.draw(arc(30, 88, 14, 7, 90, 270), WHITE)
    c.draw(arc(98, 88, 14, 7, 270, 90), WHITE)
    c.draw(rbox(64, 46, 7, 12), WHITE)
    c.draw(rbox(64, 28, 26, 7, 3), WHITE)
    return c


def medal():
    c = icon()
    c.draw(polygon([(40, 118), (58, 118), (72, 70), (56, 66)]), WHITE)
    c.draw(polygon([(88, 118), (70, 118), (56, 70), (72, 66)]), WHITE)
    c.draw(circle(64, 50, 32) - star(64, 50, 20, 9, 5), WHITE)
    return c


def star_icon():
    c = icon()
    c.draw(star(64, 62, 54, 24, 5), WHITE)
    return c


def gift_icon():
    c = icon()
    c.draw(rbox(64, 46, 40, 30, 5) - rbox(64, 46, 6, 31), WHITE)
    c.draw(rbox(64, 84, 46, 10, 4) - rbox(64, 84, 6, 11), WHITE)
    c.draw(arc(48, 104, 12, 7, 300, 200) | arc(80, 104, 12, 7, 340, 240), WHITE)
    return c


def ball_icon():
    c = icon()
    c.draw(circle(64, 64, 48), WHITE)
    for (dx, dy) in ((-16, 14), (6, 22), (22, 2), (-4, -2), (-22, -12), (10, -22), (-6, 38)):
        c.draw(circle(64 + dx, 64 + dy, 6), (0, 0, 0, 0.28))
    return c


def speaker(c):
    c.draw(polygon([(18, 50), (40, 50), (66, 26), (66, 102), (40, 78), (18, 78)]), WHITE)


def sound_on():
    c = icon()
    speaker(c)
    c.draw(arc(66, 64, 20, 8, 300, 60), WHITE)
    c.draw(arc(66, 64, 38, 8, 305, 55), WHITE)
    return c


def sound_off():
    c = icon()
    speaker(c)
    c.draw(segment(80, 48, 108, 80, 5) | segment(80, 80, 108, 48, 5), WHITE)
    return c


def note(c):
    c.draw(circle(44, 36, 16) | circle(92, 46, 16), WHITE)
    c.draw(rbox(56, 72, 4, 36) | rbox(104, 82, 4, 36), WHITE)
    c.draw(polygon([(52, 104), (108, 118), (108, 100), (52, 86)]), WHITE)


def music_on():
    c = icon()
    note(c)
    return c


def music_off():
    c = icon()
    note(c)
    c.draw(segment(18, 112, 112, 16, 7), (0, 0, 0, 0))
    shadow = Canvas(S, S)
    shadow.draw(segment(18, 112, 112, 16, 11), WHITE)
    # Cut a gap around the slash, then draw it.
    for p in range(S * S):
        if shadow.px[p * 4 + 3] > 0:
            a = shadow.px[p * 4 + 3]
            for k in range(4):
                c.px[p * 4 + k] *= (1 - a)
    c.draw(segment(18, 112, 112, 16, 6), WHITE)
    return c


def play():
    c = icon()
    c.draw(polygon([(40, 22), (40, 106), (108, 64)]), WHITE)
    return c


def restart():
    c = icon()
    c.draw(arc(64, 64, 36, 14, 120, 60), WHITE)
    c.draw(polygon([(70, 118), (70, 78), (106, 98)]).moved(-4, -8), WHITE)
    return c


def close():
    c = icon()
    c.draw(segment(34, 34, 94, 94, 9) | segment(34, 94, 94, 34, 9), WHITE)
    return c


def share():
    c = icon()
    c.draw(circle(92, 98, 16) | circle(92, 30, 16) | circle(34, 64, 16), WHITE)
    c.draw(segment(34, 64, 92, 98, 6) | segment(34, 64, 92, 30, 6), WHITE)
    return c


def bird():
    c = icon()
    body = circle(60, 58, 30) | circle(86, 84, 16) | polygon([(30, 54), (6, 78), (44, 80)])
    beak = polygon([(98, 90), (120, 92), (100, 80)])
    wing = polygon([(30, 60), (12, 96), (54, 76)])
    c.draw(body | beak | wing, WHITE)
    c.draw(circle(90, 88, 3.5), (0, 0, 0, 0.5))
    return c


def strokes():
    c = icon()
    # A club head and a ball.
    c.draw(segment(46, 118, 70, 32, 6), WHITE)
    c.draw(polygon([(56, 40), (94, 30), (98, 16), (60, 20)]), WHITE)
    c.draw(circle(100, 44, 12), WHITE)
    return c


def wind():
    c = icon()
    c.draw(arc(86, 88, 14, 8, 200, 120) | segment(14, 74, 86, 74, 4), WHITE)
    c.draw(arc(96, 50, 12, 8, 180, 100).moved(0, 0) | segment(14, 62, 96, 62, 4), WHITE)
    c.draw(segment(24, 40, 70, 40, 4) | arc(70, 30, 10, 8, 90, 330), WHITE)
    return c


def coin():
    c = icon()
    c.draw(circle(64, 64, 58), hexc("#b7791f"))
    c.draw(circle(64, 68, 54), rgrad(50, 86, 80, hexc("#ffe680"), hexc("#f2b01e")))
    c.draw(circle(64, 68, 40).outline(5), hexc("#c98a1a", 0.8))
    c.draw(star(64, 68, 24, 10, 5), hexc("#fff6c8"))
    return c


def gift_box():
    c = Canvas(256, 256)
    red, dark, ribbon, shine = hexc("#e63946"), hexc("#b72a35"), hexc("#ffd166"), hexc("#ffffff", 0.25)
    c.draw(rbox(128, 84, 92, 70, 10), vgrad(14, 154, dark, red))
    c.draw(rbox(128, 170, 108, 26, 10), vgrad(144, 196, dark, red))
    c.draw(rbox(128, 84, 16, 70) | rbox(128, 170, 16, 26), ribbon)
    c.draw(rbox(78, 120, 6, 30, 3), shine)
    c.draw(arc(96, 214, 24, 14, 300, 200) | arc(160, 214, 24, 14, 340, 240), ribbon)
    c.draw(circle(128, 200, 12), mix(ribbon, hexc("#e0a400"), 0.4))
    return c


def sunburst():
    c = Canvas(256, 256)
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 11)
        c.draw(polygon([(128, 128), (128 + 140 * math.cos(a0), 128 + 140 * math.sin(a0)),
                        (128 + 140 * math.cos(a1), 128 + 140 * math.sin(a1))]),
               lambda x, y: (1, 0.93, 0.6, max(0.0, 0.75 - math.hypot(x - 128, y - 128) / 150)))
    c.draw(circle(128, 128, 60), lambda x, y: (1, 1, 0.85, max(0.0, 0.8 - math.hypot(x - 128, y - 128) / 70)),
           soft=20)
    return c


def panel():
    # A rounded card with a soft shadow, nine-sliced by the interface as a plain image.
    c = Canvas(128, 128)
    c.draw(rbox(64, 60, 56, 56, 26), (0, 0, 0, 0.35), soft=10)
    c.draw(rbox(64, 66, 56, 56, 26), WHITE)
    return c


PICTURES = {
    "icon_settings": gear, "icon_trophy": trophy, "icon_medal": medal, "icon_star": star_icon,
    "icon_gift": gift_icon, "icon_ball": ball_icon, "icon_sound_on": sound_on,
    "icon_sound_off": sound_off, "icon_music_on": music_on, "icon_music_off": music_off,
    "icon_play": play, "icon_restart": restart, "icon_close": close, "icon_share": share,
    "icon_bird": bird, "icon_strokes": strokes, "icon_wind": wind, "coin": coin,
    "gift_box": gift_box, "sunburst": sunburst,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    names = sys.argv[1:] or sorted(PICTURES)
    for n in names:
        PICTURES[n]().save(os.path.join(OUT, n + ".png"))
        print("painted", n)


if __name__ == "__main__":
    main()
