#pragma once
// The result of a 3D ray cast.

#include "core/Math.h"

namespace nitro {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;  // null when nothing was hit
    Vec3 point;                    // world position of the hit
    Vec3 normal;                   // unit surface normal at the hit, facing the ray
    float distance = 0;            // from the ray's origin, world units

    explicit operator bool() const { return collider != nullptr; }
    // The hit collider's object (not its body's), its transform and its body (may be null).
    GameObject& gameObject() const;
    Transform& transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace nitro
