/*
 * Computes an element's pixel box from its parent's box, its anchors, pivot, position and size,
 * and turns anchor presets into those values. resolveUiBox is a pure function of its arguments;
 * UiRect supplies the stored layout fields.
 */
#include "ui/UiRect.h"

#include "scene/Describe.h"

namespace nitro {

void UiRect::describe(Describe<UiRect>& d) {
    d.field("anchor", &UiRect::anchor_)
        .field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("position", &UiRect::position)
        .field("size", &UiRect::size);
}

UiBox resolveUiBox(const UiBox& parent, float scale, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                   Vec2 position, Vec2 size) {
    Vec2 span = parent.size();
    Vec2 a0{parent.min.x + anchorMin.x * span.x, parent.min.y + anchorMin.y * span.y};
    Vec2 a1{parent.min.x + anchorMax.x * span.x, parent.min.y + anchorMax.y * span.y};
    // With a parent 400 pixels wide, anchors 0 and 1, size -20 and scale 2, the width is 400 - 40
    // = 360; with pivot 0.5 the box runs from 20 to 380.
    Vec2 own{(a1.x - a0.x) + size.x * scale, (a1.y - a0.y) + size.y * scale};
    // A negative size larger than the span gives an empty box at the pivot point instead of an
    // inverted one.
    own.x = std::max(own.x, 0.0f);
    own.y = std::max(own.y, 0.0f);
    Vec2 at{a0.x + (a1.x - a0.x) * pivot.x + position.x * scale,
            a0.y + (a1.y - a0.y) * pivot.y + position.y * scale};
    UiBox b;
    b.min = {at.x - pivot.x * own.x, at.y - pivot.y * own.y};
    b.max = b.min + own;
    return b;
}

// Overwrites both anchors and the pivot but leaves position and size alone. Later edits to the
// anchors do not turn the stored preset back to Custom.
void UiRect::setAnchor(UiAnchor preset) {
    anchor_ = preset;
    auto set = [this](Vec2 lo, Vec2 hi, Vec2 p) {
        anchorMin = lo;
        anchorMax = hi;
        pivot = p;
    };
    switch (preset) {
        case UiAnchor::Custom:
            break;
        // In the nine point presets the pivot equals the anchor, so position is the offset between
        // matching corners, edges or centres of parent and element.
        case UiAnchor::TopLeft:
            set({0, 1}, {0, 1}, {0, 1});
            break;
        case UiAnchor::Top:
            set({0.5f, 1}, {0.5f, 1}, {0.5f, 1});
            break;
        case UiAnchor::TopRight:
            set({1, 1}, {1, 1}, {1, 1});
            break;
        case UiAnchor::Left:
            set({0, 0.5f}, {0, 0.5f}, {0, 0.5f});
            break;
        case UiAnchor::Center:
            set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f});
            break;
        case UiAnchor::Right:
            set({1, 0.5f}, {1, 0.5f}, {1, 0.5f});
            break;
        case UiAnchor::BottomLeft:
            set({0, 0}, {0, 0}, {0, 0});
            break;
        case UiAnchor::Bottom:
            set({0.5f, 0}, {0.5f, 0}, {0.5f, 0});
            break;
        case UiAnchor::BottomRight:
            set({1, 0}, {1, 0}, {1, 0});
            break;
        // On a stretched axis size is added to the parent's span, so it must be 0 there for an
        // exact fit; the default of 100 makes the element 100 units larger.
        case UiAnchor::StretchTop:
            set({0, 1}, {1, 1}, {0.5f, 1});
            break;
        case UiAnchor::StretchBottom:
            set({0, 0}, {1, 0}, {0.5f, 0});
            break;
        case UiAnchor::Stretch:
            set({0, 0}, {1, 1}, {0.5f, 0.5f});
            break;
    }
}

// The described field writes anchor_ directly without running setAnchor, so a preset from data
// takes effect here.
void UiRect::awake() {
    // A preset from data wins over the anchors it sets.
    if (anchor_ != UiAnchor::Custom) setAnchor(anchor_);
}

}  // namespace nitro
