"""Building blocks for the interface data: objects, quads, texts and buttons as the scene data
format wants them (engine/scene/Prefab.h), and a JSON writer that keeps short entries on one
line so the generated files stay readable and diff well."""

import json
import os
import struct

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
BOLD = "fonts/DejaVuSans-Bold.ttf"
REGULAR = "fonts/DejaVuSans.ttf"


def r(v):
    """Rounds a number for the data files (no float noise)."""
    if isinstance(v, float):
        v = round(v, 4)
        if v == int(v):
            return int(v)
    return v


def vec(v):
    return [r(float(x)) for x in v]


# ---------------------------------------------------------------- objects

def node(name, pos=None, children=(), comps=(), scale=None, rot=None, active=True, layer="UI", tag=None):
    d = {"name": name}
    if tag:
        d["tag"] = tag
    if layer:
        d["layer"] = layer
    if not active:
        d["active"] = False
    if pos is not None and any(abs(x) > 1e-9 for x in pos):
        d["position"] = vec(pos)
    if rot is not None and any(abs(x) > 1e-9 for x in rot):
        d["rotation"] = vec(rot)
    if scale is not None and any(abs(x - 1) > 1e-9 for x in scale):
        d["scale"] = vec(scale)
    if comps:
        d["components"] = list(comps)
    if children:
        d["children"] = list(children)
    return d


def mesh_renderer(material, order=0):
    c = {"type": "MeshRenderer", "materials": [material]}
    if order:
        c["sortingOrder"] = order
    return c


def quad(name, x, y, w, h, material, order=0, z=0.0, active=True, rot=None, comps=()):
    """A flat picture facing the interface camera, w x h units."""
    return node(name, (x, y, z), scale=(w, h, 1), rot=rot, active=active,
                comps=[{"type": "MeshFilter", "mesh": "builtin:quad"}, mesh_renderer(material, order)] + list(comps))


def text(name, x, y, s, size, color="#ffffff", anchor="MiddleCenter", align="Center", bold=True, order=0,
         z=0.0, active=True):
    c = {"type": "TextMesh", "text": s, "characterSize": r(size), "anchor": anchor, "alignment": align,
         "color": color}
    if bold:
        c["font"] = BOLD
    if order:
        c["sortingOrder"] = order
    return node(name, (x, y, z), comps=[c], active=active)


class FontMetrics:
    """Advance widths of a TrueType font, read from its tables (cmap format 4, hhea, hmtx), in
    the units the engine's text uses: one unit is the font's ascender-to-descender height."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        tables = {}
        for i in range(struct.unpack(">H", data[4:6])[0]):
            tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode("latin-1")] = offset
        hhea = tables["hhea"]
        ascender, descender = struct.unpack(">hh", data[hhea + 4:hhea + 8])
        metrics = struct.unpack(">H", data[hhea + 34:hhea + 36])[0]
        self.height = float(ascender - descender)
        hmtx = tables["hmtx"]
        self.advances = [struct.unpack(">H", data[hmtx + 4 * k:hmtx + 4 * k + 2])[0] for k in range(metrics)]
        self.glyphs = self._unicode_map(data, tables["cmap"])
        self.path = path

    @staticmethod
    def _unicode_map(data, cmap):
        for k in range(struct.unpack(">H", data[cmap + 2:cmap + 4])[0]):
            platform, encoding, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * k:cmap + 12 + 8 * k])
            sub = cmap + offset
            if (platform, encoding) == (3, 1) and struct.unpack(">H", data[sub:sub + 2])[0] == 4:
                break
        else:
            raise ValueError("no Unicode BMP character map")
        segs = struct.unpack(">H", data[sub + 6:sub + 8])[0] // 2
        arr = lambda at: struct.unpack(">%dH" % segs, data[at:at + 2 * segs])  # noqa: E731
        ends = arr(sub + 14)
        starts = arr(sub + 16 + 2 * segs)
        deltas = arr(sub + 16 + 4 * segs)
        ranges_at = sub + 16 + 6 * segs
        ranges = arr(ranges_at)
        glyphs = {}
        for i in range(segs):
            for c in range(starts[i], min(ends[i], 0xFFFE) + 1):
                if ranges[i] == 0:
                    g = (c + deltas[i]) & 0xFFFF
                else:
                    at = ranges_at + 2 * i + ranges[i] + 2 * (c - starts[i])
                    g = struct.unpack(">H", data[at:at + 2])[0]
                    g = (g + deltas[i]) & 0xFFFF if g else 0
                glyphs[c] = g
        return glyphs

    def width(self, s):
        """The width of one line of text at size 1 (kerning left out)."""
        last = self.advances[-1]
        total = 0
        for ch in s:
            g = self.glyphs.get(ord(ch), 0)
            total += self.advances[g] if g < len(self.advances) else last
        return total / self.height


_FONTS = {}


def text_width(s, size, bold=True):
    """The width of a line of text as the engine lays it out."""
    path = os.path.join(ASSETS, BOLD if bold else REGULAR)
    if path not in _FONTS:
        _FONTS[path] = FontMetrics(path)
    return _FONTS[path].width(s) * size


def button(name, x, y, w, h, face, order, label=None, lsize=None, icon=None, isize=None, z=0.0,
           active=True, lcolor="#ffffff", children=(), comps=(), icon_right=False):
    """A pressable object: a collider named `name` (the name the ray reports), a Face quad that
    carries the renderer whose texture swaps, and an optional icon and label centred together."""
    lsize = lsize or h * 0.38
    isize = isize or h * 0.62
    kids = [quad("Face", 0, 0, w, h, face, order)]
    tw = text_width(label, lsize) if label else 0.0
    gap = 0.14 if (label and icon) else 0.0
    total = tw + gap + (isize if icon else 0.0)
    if (w - total) / 2 < 0.3 * h:
        raise ValueError("button %s: its label and icon (%.2f wide) crowd its %.2f-wide face" % (name, total, w))
    left = -total / 2
    # The face's pressed look sinks a little; labels sit slightly above centre like the face.
    cy = h * 0.03
    if icon and not icon_right:
        kids.append(quad("Icon", left + isize / 2, cy, isize, isize, icon, order + 1, z=-0.01))
        left += isize + gap
    if label:
        kids.append(text("Label", left + tw / 2, cy, label, lsize, lcolor, order=order + 2, z=-0.02))
        left += tw + gap
    if icon and icon_right:
        kids.append(quad("Icon", left + isize / 2, cy, isize, isize, icon, order + 1, z=-0.01))
    kids.extend(children)
    return node(name, (x, y, z), active=active,
                comps=[{"type": "BoxCollider", "size": vec((w, h, 0.2))}] + list(comps), children=kids)


# ---------------------------------------------------------------- screen-interface elements
#
# Buttons that call a behaviour's operation by name (the ad and sharing buttons) are elements
# of the screen interface (engine/ui). Their canvases scale as the interface camera does (it
# keeps the portrait screen's width on taller screens and its height on wider ones: the
# canvas's Fit), so an element placed at (x, y) interface units from the centre sits exactly
# over the 3D interface's (x, y).

UNITS = 100  # canvas units per interface unit (the camera shows 11.36 units over 1136)


def ui_canvas(name, children, order=10):
    return node(name, layer=None, comps=[{"type": "UiCanvas", "scaleMode": "Fit", "sortingOrder": order}],
                children=children)


def ui_element(name, x, y, w, h, comps=(), children=(), active=True):
    rect = {"type": "UiRect", "position": [r(x * UNITS), r(y * UNITS)], "size": [r(w * UNITS), r(h * UNITS)]}
    return node(name, layer=None, active=active, comps=[rect] + list(comps), children=children)


def ui_text(name, x, y, w, h, s, size, color="#ffffff", bold=True):
    return ui_element(name, x, y, w, h, comps=[{"type": "UiText", "text": s, "fontSize": r(size * UNITS),
                                                 "color": color, "bold": bold, "wrap": False}])


def ui_button(name, x, y, w, h, tint, label, lsize, icon=None, isize=None, calls=(), children=()):
    """A pressable element that looks like the 3D buttons (the generic face tinted, an icon and a
    label centred together) and calls `calls` ([(target path, method, argument path or None)])."""
    isize = isize or h * 0.62
    tw = text_width(label, lsize)
    gap = 0.14 if icon else 0.0
    total = tw + gap + (isize if icon else 0.0)
    left = -total / 2
    cy = h * 0.03
    kids = []
    if icon:
        kids.append(ui_element("Icon", left + isize / 2, cy, isize, isize, comps=[
            {"type": "UiImage", "texture": icon, "raycastTarget": False}]))
        left += isize + gap
    kids.append(ui_text("Label", left + tw / 2, cy, tw + 0.3, h, label, lsize))
    kids.extend(children)
    face = {"type": "UiImage", "texture": "textures/ui/btn_generic_n.png", "color": tint}
    press = {"type": "UiButton", "calls": [{"target": t, "method": m, "argument": a} for t, m, a in calls],
             "pressedColor": [0.78, 0.78, 0.78, 1]}
    return ui_element(name, x, y, w, h, comps=[face, press], children=kids)


def box(name, pos, size, material, rot=None, layer="Default"):
    return node(name, pos, scale=size, rot=rot, layer=layer,
                comps=[{"type": "MeshFilter", "mesh": "builtin:box"}, mesh_renderer(material)])


def cylinder(name, pos, diameter, length, material, axis="x", rot=None, layer="Default"):
    """A builtin cylinder (diameter 1, height 2 along y) laid along `axis`."""
    if rot is None:
        rot = {"x": (0, 0, 90), "y": (0, 0, 0), "z": (90, 0, 0)}[axis]
    return node(name, pos, scale=(diameter, length / 2.0, diameter), rot=rot, layer=layer,
                comps=[{"type": "MeshFilter", "mesh": "builtin:cylinder"}, mesh_renderer(material)])


# ---------------------------------------------------------------- writing

def dumps(v, indent=0, width=112):
    one = json.dumps(v, separators=(", ", ": "))
    if len(one) + indent <= width or not isinstance(v, (dict, list)) or not v:
        return one
    pad = " " * (indent + 2)
    if isinstance(v, list):
        items = [pad + dumps(x, indent + 2, width) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = []
    for k, x in v.items():
        key = json.dumps(k) + ": "
        items.append(pad + key + dumps(x, indent + 2 + len(key) if not isinstance(x, (dict, list)) else indent + 2,
                                       width))
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(data) + "\n")
    print("wrote", rel)
