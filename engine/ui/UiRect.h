#pragma once
// Where an interface element sits: a box on the screen placed inside its parent's box (the
// nearest ancestor with a UiRect, or the whole screen for a canvas's direct children).
//
// The anchors are points of the parent's box as fractions (0, 0 the bottom left, 1, 1 the top
// right). Along an axis where both anchors agree the element keeps its own `size`; where they
// differ it stretches between them and `size` is added to that span (so -20 leaves 10 units
// free on each side). `pivot` is the point of the element (as fractions of its box) that sits
// at the anchors' point plus `position`. Sizes and offsets are in canvas units, scaled to
// pixels by the canvas (UiCanvas), so a layout anchored to the screen's edges keeps every
// element on screen on tall and wide screens alike.
//
// The object's own scale (its transform's x and y) grows or shrinks the laid-out box about the
// pivot, with everything inside it (texts and children too); a UiImage also turns with its
// object's rotation about z. Animations (Animator scale and rotation tracks) move elements so.
//
// Data fields: "anchor" (a UiAnchor preset that sets both anchors and the pivot), "anchorMin",
// "anchorMax", "pivot" ([x, y], default centre), "position" ([x, y], 0), "size" ([w, h], 100).

#include "core/Math.h"
#include "scene/Component.h"

namespace nitro {

template <class T>
class Describe;

// Anchor presets. Custom leaves anchorMin, anchorMax and pivot as they are.
enum class UiAnchor {
    Custom,
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    StretchTop,     // the full width along the top edge
    StretchBottom,  // the full width along the bottom edge
    Stretch         // the parent's whole box
};

// A box in screen pixels, origin at the bottom left.
struct UiBox {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
};

// The box of an element inside `parent`, with `scale` pixels per canvas unit.
UiBox resolveUiBox(const UiBox& parent, float scale, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                   Vec2 position, Vec2 size);

class UiRect : public Component {
  public:
    static void describe(Describe<UiRect>& d);

    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100, 100};

    // Sets anchors and pivot from a preset.
    void setAnchor(UiAnchor preset);
    UiAnchor anchor() const { return anchor_; }

    // The box found by the interface's last layout (UiSystem::layout), in pixels, and the
    // canvas's pixels per unit then.
    const UiBox& box() const { return box_; }
    float scale() const { return scale_; }

    void awake() override;

  private:
    friend class UiSystem;
    UiAnchor anchor_ = UiAnchor::Custom;
    UiBox box_;
    float scale_ = 1;
};

}  // namespace nitro
