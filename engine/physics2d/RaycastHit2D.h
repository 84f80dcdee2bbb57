#pragma once
// The result of a 2D line or ray test; tests false when nothing was hit.

#include "core/Math.h"

namespace nitro {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;          // world position of the hit
    Vec2 normal;         // unit surface normal at the hit, facing the line
    float fraction = 0;  // along the line, 0 at its start and 1 at its end
    float distance = 0;  // from the start, world units

    explicit operator bool() const { return collider != nullptr; }
    // The hit collider's object (not its body's), its transform and its body (may be null).
    GameObject& gameObject() const;
    Transform& transform() const;
    Rigidbody2D* rigidbody() const;
};

}  // namespace nitro
