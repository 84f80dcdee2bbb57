#pragma once
// What a collision hook receives: the other collider and where the two touch. Valid only
// during the hook; copy what you need to keep.

#include <cstddef>
#include <span>
#include <string>

#include "core/Math.h"

namespace nitro {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vec3 point;            // world position
    Vec3 normal;           // unit, pointing from the other collider towards this one
    float separation = 0;  // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

class Collision {
  public:
    Collision(Collider& other, Rigidbody* otherBody, std::span<const ContactPoint> contacts)
        : collider_(&other), rigidbody_(otherBody), contacts_(contacts) {}

    // The other collider, its object (the collider's own, not its body's) and its body.
    Collider& collider() const { return *collider_; }
    GameObject& gameObject() const;
    Transform& transform() const;
    Rigidbody* rigidbody() const { return rigidbody_; }
    const std::string& tag() const;
    const std::string& name() const;

    // Contact points of the step in which the contact began (none on exit).
    std::span<const ContactPoint> contacts() const { return contacts_; }
    size_t contactCount() const { return contacts_.size(); }
    const ContactPoint& getContact(size_t i) const { return contacts_[i]; }

  private:
    Collider* collider_;
    Rigidbody* rigidbody_;
    std::span<const ContactPoint> contacts_;
};

}  // namespace nitro
