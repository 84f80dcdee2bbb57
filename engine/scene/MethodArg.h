#pragma once
// The argument of a method called by name (timed calls, messages, tween callbacks).

#include <string>
#include <variant>

#include "core/Math.h"

namespace nitro {

class GameObject;

// An object argument (a button passing a screen to open) must be alive when the call is made.
using MethodArg =
    std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Color, GameObject*>;

}  // namespace nitro
