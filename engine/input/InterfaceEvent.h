#pragma once
// An input event as the interface sees it; several may arrive in one frame. Behaviours get
// them through the onInterfaceEvent hook, in the order they happened.

#include "core/Math.h"
#include "input/Key.h"

namespace nitro {

struct InterfaceEvent {
    enum class Type { PointerDown, PointerUp, PointerDrag, PointerMove, KeyDown, KeyUp };
    Type type = Type::PointerMove;
    Vec2 position;  // screen pixels, origin bottom-left
    Vec2 delta;     // for moves and drags
    Key key = Key::None;
    // The pointer is being dragged: moves of a held pointer that has travelled more than a
    // few pixels since it went down, and the release that ends such a gesture. A tap (down
    // and up in place) is no drag.
    bool dragging = false;
    bool isDrag() const { return dragging; }
};

}  // namespace nitro
