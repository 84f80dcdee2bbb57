#pragma once
// Base of the 2D colliders, in the x-y plane of the world (z is ignored). Solid, or a trigger
// that only reports overlaps.
//
// A collider belongs to the nearest enabled Rigidbody2D on its own object or a parent and
// moves with it; without one it is static and follows its transform when the transform is
// moved. Shapes are in the object's local units (x and y of its scale apply) and shifted by
// `offset`. Contact pairs need at least one dynamic body.
//
// Contact hooks (onTriggerEnter2D/Exit2D, onCollisionEnter2D/Exit2D) reach every component of
// the collider's object and, when it differs, of the object holding its body. Disabling,
// deactivating or destroying the collider component ends its contacts at once and silently.

#include <memory>

#include "core/Math.h"
#include "physics2d/PhysicsMaterial2D.h"
#include "scene/Component.h"
#include "scene/Describe.h"

namespace nitro {

class Physics2DSystem;
class Rigidbody2D;

namespace detail {
struct Collider2DEntry;
}

enum class Collider2DShape { Circle, Polygon };

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    // Data fields: "isTrigger", "offset" ([x, y]), "sharedMaterial" (a PhysicsMaterial2D).
    static void describe(Describe<Collider2D>& d);

    Collider2DShape shape() const { return shape_; }

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);

    // Null means the defaults (friction 0.4, bounciness 0). Edits of the material itself
    // reach this collider without calling the setter again.
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

    // The body this collider moves with, or null for a static collider (also while not live).
    Rigidbody2D* attachedRigidbody() const;

    // Whether a world point lies inside the collider.
    bool overlapPoint(Vec2 point) const;

    void onEnable() override;
    void onDisable() override;

  protected:
    explicit Collider2D(Collider2DShape shape) : shape_(shape) {}
    // Subclasses call this when their outline changes at run time.
    void shapeChanged();

    bool isTrigger_ = false;
    Vec2 offset_{};
    std::shared_ptr<PhysicsMaterial2D> material_;

  private:
    friend class Physics2DSystem;
    Collider2DShape shape_;
    Physics2DSystem* system_ = nullptr;
    detail::Collider2DEntry* entry_ = nullptr;
};

}  // namespace nitro
