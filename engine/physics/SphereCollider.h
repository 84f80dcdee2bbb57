#pragma once
// A sphere collider of `radius` around `center`, in the object's local units (the largest
// axis of the object's scale applies to the radius).

#include "physics/Collider.h"

namespace nitro {

class SphereCollider final : public Collider {
  public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}

    // Data fields: "isTrigger", "center" ([x, y, z]), "radius" (default 0.5).
    static void describe(Describe<SphereCollider>& d);

    float radius() const { return radius_; }
    void setRadius(float radius);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);

  private:
    float radius_ = 0.5f;
    Vec3 center_{};
};

}  // namespace nitro
