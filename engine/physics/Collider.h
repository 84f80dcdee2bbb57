#pragma once
// Base of the 3D colliders: a shape for the physics world, solid or a trigger that only
// reports overlaps.
//
// A collider belongs to the nearest enabled Rigidbody on its own object or a parent and then
// moves with that body; without one it is static and follows its transform whenever the
// transform is moved (the move takes effect for the next physics step and for queries).
// Dimensions are in the object's local units: the object's scale applies.
//
// Contact hooks (onTriggerEnter/Exit, onCollisionEnter/Exit) reach every component of the
// collider's object and, when it differs, of the object holding its rigid body. Disabling,
// deactivating or destroying the collider component ends its contacts at once and silently
// (no exit hooks), even before the end of the frame.

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Describe.h"

namespace nitro {

class PhysicsSystem;
class Rigidbody;
struct RaycastHit;

namespace detail {
struct ColliderEntry;
}

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
  public:
    ~Collider() override;

    // Data field: "isTrigger".
    static void describe(Describe<Collider>& d);

    ColliderShape shape() const { return shape_; }

    bool isTrigger() const { return isTrigger_; }
    // Switchable at any time; a change takes effect for the next step.
    void setIsTrigger(bool trigger);

    // The body this collider moves with, or null for a static collider (also while the
    // collider is not live).
    Rigidbody* attachedRigidbody() const;

    // World-space box around the collider as the physics world sees it (empty at the object's
    // position while the collider is not live).
    Bounds bounds() const;

    // Casts a ray against this collider only. maxDistance is in world units.
    bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    void onEnable() override;
    void onDisable() override;

  protected:
    explicit Collider(ColliderShape shape) : shape_(shape) {}
    // Subclasses call this when a dimension changes at run time.
    void shapeChanged();

    bool isTrigger_ = false;

  private:
    friend class PhysicsSystem;
    ColliderShape shape_;
    PhysicsSystem* system_ = nullptr;
    detail::ColliderEntry* entry_ = nullptr;
};

}  // namespace nitro
