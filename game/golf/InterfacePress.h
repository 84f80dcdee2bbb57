#pragma once
// Which interface object, if any, a screen point lands on: the first collider hit by a ray
// from the cameras that draw the "UI" layer (highest depth first). Presses there belong to the
// interface, not to the shot.

#include "core/Math.h"

namespace nitro {

class GameObject;

class InterfacePress {
  public:
    static GameObject* at(Vec2 screen);
};

}  // namespace nitro
