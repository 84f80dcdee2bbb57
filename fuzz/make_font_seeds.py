#!/usr/bin/env python3
"""Writes the font fuzzer's seeds: two TrueType fonts of a few hundred bytes with every
structure the rasteriser reads (a simple glyph, one whose second contour starts off the curve,
a composite glyph, an empty one, a kern table and pair-kerning GPOS lookups of both formats),
one with a format 4 and one with a format 12 character map. The shipped fonts are far too
large for the fuzzer to mutate usefully.

    fuzz/make_font_seeds.py fuzz/corpus/font
"""
import struct
import sys


def u16(*v):
    return b''.join(struct.pack('>H', x & 0xffff) for x in v)


def s16(*v):
    return b''.join(struct.pack('>h', x) for x in v)


def u32(*v):
    return b''.join(struct.pack('>I', x) for x in v)


def simple(points, ends, box):
    """points: (x, y, on the curve)"""
    out = s16(len(ends), *box) + u16(*ends) + u16(0)
    flags = xs = ys = b''
    px = py = 0
    for x, y, on in points:
        flags += bytes([1 if on else 0])
        xs += s16(x - px)
        ys += s16(y - py)
        px, py = x, y
    return out + flags + xs + ys


def composite(parts, box):
    out = s16(-1, *box)
    for i, (glyph, dx, dy) in enumerate(parts):
        flags = 0x1 | 0x2 | (0x20 if i + 1 < len(parts) else 0)  # words, x/y offsets, more
        out += u16(flags, glyph) + s16(dx, dy)
    return out


def font(cmap_format):
    glyphs = [
        simple([(0, 0, 1), (0, 700, 1), (500, 700, 1), (500, 0, 1)], [3], (0, 0, 500, 700)),
        simple([(0, 0, 1), (250, 700, 1), (500, 0, 1), (100, 100, 0), (200, 100, 1),
                (150, 200, 0)], [2, 5], (0, 0, 500, 700)),
        composite([(1, 0, 0), (0, 50, 0)], (0, 0, 550, 700)),
        b'',
    ]
    glyf = b''
    loca = []
    for g in glyphs:
        if len(g) % 2:
            g += b'\0'
        loca.append(len(glyf))
        glyf += g
    loca.append(len(glyf))
    n = len(glyphs)
    head = (u32(0x00010000, 0, 0, 0x5F0F3CF5) + u16(0, 1000) + b'\0' * 16 +
            s16(0, -200, 600, 800) + u16(0, 8) + s16(2, 1, 0))  # long glyph offsets
    hhea = (u32(0x00010000) + s16(800, -200, 0) + u16(600) + s16(0, 0, 600, 1, 0, 0) +
            b'\0' * 8 + s16(0) + u16(n))
    maxp = u32(0x00005000) + u16(n)
    hmtx = b''.join(u16(600) + s16(0) for _ in range(n))
    if cmap_format == 4:
        segments = sorted([(0x20, 0x20, 3 - 0x20), (0x41, 0x42, 1 - 0x41), (0xffff, 0xffff, 1)])
        count = len(segments)
        search = 2 * (1 << (count.bit_length() - 1))
        sub = (u16(4, 16 + 8 * count, 0, 2 * count, search, count.bit_length() - 1,
                   2 * count - search) +
               u16(*[e for s, e, d in segments]) + u16(0) + u16(*[s for s, e, d in segments]) +
               s16(*[d for s, e, d in segments]) + u16(*[0] * count))
    else:
        groups = [(0x20, 0x20, 3), (0x41, 0x42, 1), (0x1F600, 0x1F600, 2)]
        sub = (u16(12, 0) + u32(16 + 12 * len(groups), 0, len(groups)) +
               b''.join(u32(*g) for g in groups))
    cmap = u16(0, 1) + u16(3, 10 if cmap_format == 12 else 1) + u32(12) + sub
    kern = u16(0, 1) + u16(0, 18, 1) + u16(1, 6, 0, 0) + u16(1, 2) + s16(-50)
    coverage = u16(1, 2, 1, 2)
    pair_set = u16(1, 2) + s16(-40)
    pair1 = (u16(1, 14 + 2 * len(pair_set), 4, 0, 2, 14, 14 + len(pair_set)) + pair_set +
             pair_set + coverage)
    classes = u16(2, 1) + u16(1, 2, 1)
    pair2 = (u16(2, 20, 4, 0, 20 + len(coverage), 20 + len(coverage), 2, 2) +
             s16(0, -10, -20, -30) + coverage + classes)
    lookup = u16(2, 0, 2, 10, 10 + len(pair1)) + pair1 + pair2
    gpos = u16(1, 0, 0, 0, 10) + u16(1, 4) + lookup
    tables = {b'cmap': cmap, b'glyf': glyf, b'head': head, b'hhea': hhea, b'hmtx': hmtx,
              b'loca': u32(*loca), b'maxp': maxp, b'kern': kern, b'GPOS': gpos}
    tags = sorted(tables)
    out = u32(0x00010000) + u16(len(tags), 0, 0, 0)
    offset = 12 + 16 * len(tags)
    body = b''
    for t in tags:
        data = tables[t]
        out += t + u32(0, offset + len(body), len(data))
        body += data + b'\0' * (-len(data) % 4)
    return out + body


if __name__ == '__main__':
    folder = sys.argv[1] if len(sys.argv) > 1 else 'fuzz/corpus/font'
    for fmt in (4, 12):
        with open(f'{folder}/tiny-cmap{fmt}.ttf', 'wb') as f:
            f.write(font(fmt))
