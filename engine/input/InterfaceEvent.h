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
    bool isDrag() const { return type == Type::PointerDrag; }
};

}  // namespace nitro
