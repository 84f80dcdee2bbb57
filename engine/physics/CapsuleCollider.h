#pragma once
// A capsule collider: a cylinder with half-sphere caps along one local axis. `height` is the
// whole length including both caps (never less than 2 x radius), in the object's local units.

#include "physics/Collider.h"

namespace nitro {

class CapsuleCollider final : public Collider {
  public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}

    // Data fields: "isTrigger", "center" ([x, y, z]), "radius" (default 0.5), "height"
    // (default 2), "direction" (axis of the length: 0 = x, 1 = y, 2 = z; default 1).
    static void describe(Describe<CapsuleCollider>& d);

    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    void setDirection(int axis);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
    Vec3 center_{};
};

}  // namespace nitro
