#!/usr/bin/env python3
"""Packs the mesh description files of an asset folder into the engine's binary mesh form.

    tools/pack-meshes.py ASSET_DIR PACKED_DIR

Every JSON file under ASSET_DIR that describes a mesh ({"vertices", "triangles", "normals",
"uvs", "colors"}) gets a twin under PACKED_DIR at the same path with ".mesh" for ".json"
(engine/scene/PackedMesh.h describes the layout). The build runs this; the JSON files stay the
source, and the engine uses a packed mesh only while it names the exact bytes of its source.

A file is packed only when the engine would read it without complaint; anything else (a
number too large for a float, an index out of range, JSON the engine reads but this tool does
not) is left to the engine, which reads the JSON and reports the fault itself. Twins whose
source is unchanged are left as they are; twins without a source are removed.
"""

import array
import json
import math
import os
import string
import struct
import sys
import tempfile

MAGIC = b"NLMESH01"
NORMALS, UVS, COLORS = 1, 2, 4
FLT_MAX = 3.4028234663852886e38
INT_MIN, INT_MAX = -(2**31), 2**31 - 1
KEYS = {"vertices", "triangles", "normals", "uvs", "colors"}
MASK = (1 << 64) - 1


def fnv_hash(data):
    """64-bit FNV-1a over little-endian 8-byte words, zero-padded, then the length."""
    prime = 0x100000001B3
    h = 0xCBF29CE484222325
    whole = len(data) - len(data) % 8
    for (w,) in struct.iter_unpack("<Q", data[:whole]):
        h = ((h ^ w) * prime) & MASK
    if whole < len(data):
        w = int.from_bytes(data[whole:], "little")
        h = ((h ^ w) * prime) & MASK
    return ((h ^ len(data)) * prime) & MASK


class NotPacked(Exception):
    pass


def number(v):
    if isinstance(v, bool) or not isinstance(v, (int, float)):
        raise NotPacked("not a number")
    f = float(v)
    if not math.isfinite(f) or abs(f) > FLT_MAX:
        raise NotPacked("a number beyond a float")
    return f


def numbers(item, count):
    if not isinstance(item, list) or len(item) != count:
        raise NotPacked("a list of the wrong size")
    return [number(v) for v in item]


def colour(item):
    if isinstance(item, str):
        if len(item) in (7, 9) and item[0] == "#" and all(c in string.hexdigits for c in item[1:]):
            c = [int(item[i : i + 2], 16) / 255.0 for i in range(1, len(item), 2)]
            return c + [1.0] * (4 - len(c))
        raise NotPacked("a bad colour")
    if not isinstance(item, list) or len(item) not in (3, 4):
        raise NotPacked("a bad colour")
    c = [number(v) for v in item]
    return c + [1.0] * (4 - len(c))


def index(v, count):
    if isinstance(v, bool) or not isinstance(v, (int, float)):
        raise NotPacked("an index that is not a number")
    if isinstance(v, float) and not (math.isfinite(v) and v.is_integer()):
        raise NotPacked("an index that is not whole")
    i = int(v)
    if i < INT_MIN or i > INT_MAX or i < 0 or i >= count:
        raise NotPacked("an index out of range")
    return i


def floats(values):
    a = array.array("f", values)
    if sys.byteorder != "little":
        a.byteswap()
    return a.tobytes()


def pack(desc, source):
    """The packed bytes of a mesh description, or NotPacked."""
    if set(desc) - KEYS:
        raise NotPacked("unknown keys")
    verts, tris = desc.get("vertices"), desc.get("triangles")
    if not isinstance(verts, list) or not isinstance(tris, list) or len(tris) % 3:
        raise NotPacked("no vertex or triangle list")
    n = len(verts)
    lists = [floats(x for v in verts for x in numbers(v, 3))]
    flags = 0
    for key, flag, read in (
        ("normals", NORMALS, lambda v: numbers(v, 3)),
        ("uvs", UVS, lambda v: numbers(v, 2)),
        ("colors", COLORS, colour),
    ):
        if key in desc:
            items = desc[key]
            if not isinstance(items, list) or len(items) != n:
                raise NotPacked("not one " + key[:-1] + " per vertex")
            lists.append(floats(x for v in items for x in read(v)))
            flags |= flag
    idx = array.array("I", (index(v, n) for v in tris))
    if idx.itemsize != 4:
        idx = array.array("L", idx)
    if sys.byteorder != "little":
        idx.byteswap()
    lists.append(idx.tobytes())
    header = MAGIC + struct.pack("<4I2Q", flags, n, len(tris), 0, len(source), fnv_hash(source))
    body = header + b"".join(lists)
    return body + struct.pack("<Q", fnv_hash(body))


def current(path, source):
    """Whether the twin at `path` was made from exactly `source`."""
    try:
        with open(path, "rb") as f:
            head = f.read(40)
    except OSError:
        return False
    if len(head) < 40 or head[:8] != MAGIC:
        return False
    size, h = struct.unpack("<2Q", head[24:40])
    return size == len(source) and h == fnv_hash(source)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path), suffix=".part")
    with os.fdopen(fd, "wb") as f:
        f.write(data)
    os.chmod(tmp, 0o644)
    os.replace(tmp, path)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: pack-meshes.py ASSET_DIR PACKED_DIR")
    assets, packed = (os.path.abspath(p) for p in sys.argv[1:])
    wanted, rewritten = set(), 0
    for folder, _, files in os.walk(assets):
        for name in sorted(files):
            if not name.endswith(".json"):
                continue
            src = os.path.join(folder, name)
            rel = os.path.relpath(src, assets)
            with open(src, "rb") as f:
                source = f.read()
            try:
                desc = json.loads(source.decode("utf-8"))
            except (UnicodeDecodeError, ValueError):
                continue  # the engine reports it, if anything reads it
            if not isinstance(desc, dict) or not ({"vertices", "triangles"} & set(desc)):
                continue
            out = os.path.join(packed, rel[: -len(".json")] + ".mesh")
            try:
                if not current(out, source):
                    write(out, pack(desc, source))
                    rewritten += 1
                wanted.add(out)
            except NotPacked as e:
                print("pack-meshes: left as JSON: %s (%s)" % (rel, e))
    for folder, _, files in os.walk(packed):
        for name in files:
            path = os.path.join(folder, name)
            if (name.endswith(".mesh") or name.endswith(".part")) and path not in wanted:
                os.remove(path)
    print("pack-meshes: %d meshes in %s (%d written)" % (len(wanted), packed, rewritten))


if __name__ == "__main__":
    main()
