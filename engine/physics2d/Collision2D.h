#pragma once
// What a 2D collision hook receives: the other collider and where the two touch. Valid only
// during the hook.

#include <cstddef>
#include <span>
#include <string>

#include "core/Math.h"

namespace nitro {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vec2 point;                           // world position
    Vec2 normal;                          // unit, pointing from the other collider towards this one
    float separation = 0;                 // negative while the two overlap
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this one
};

class Collision2D {
  public:
    Collision2D(Collider2D& other, Collider2D& self, Rigidbody2D* otherBody,
                std::span<const ContactPoint2D> contacts)
        : collider_(&other), otherCollider_(&self), rigidbody_(otherBody), contacts_(contacts) {}

    // The other collider, its object (the collider's own, not its body's) and its body.
    Collider2D& collider() const { return *collider_; }
    // This side's collider.
    Collider2D& otherCollider() const { return *otherCollider_; }
    GameObject& gameObject() const;
    Transform& transform() const;
    Rigidbody2D* rigidbody() const { return rigidbody_; }
    const std::string& tag() const;
    const std::string& name() const;

    // Contact points of the step in which the contact began (none on exit).
    std::span<const ContactPoint2D> contacts() const { return contacts_; }
    size_t contactCount() const { return contacts_.size(); }
    const ContactPoint2D& getContact(size_t i) const { return contacts_[i]; }

  private:
    Collider2D* collider_;
    Collider2D* otherCollider_;
    Rigidbody2D* rigidbody_;
    std::span<const ContactPoint2D> contacts_;
};

}  // namespace nitro
