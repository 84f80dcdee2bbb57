"""Building blocks for the interface data: objects, quads, texts and buttons as the scene data
format wants them (engine/scene/Prefab.h), and a JSON writer that keeps short entries on one
line so the generated files stay readable and diff well."""

import json
import os

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
BOLD = "fonts/DejaVuSans-Bold.ttf"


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


def text_width(s, size, bold=True):
    """A rough width of a line of capitals and digits, to centre icons beside labels."""
    w = 0.0
    for ch in s:
        if ch == " ":
            w += 0.33
        elif ch in "1il.:!'|":
            w += 0.38
        elif ch in "MWmw":
            w += 0.95
        elif ch.isdigit():
            w += 0.62
        elif ch.islower():
            w += 0.62
        else:
            w += 0.74 if bold else 0.66
    return w * size * 0.86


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
