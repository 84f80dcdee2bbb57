#pragma once
// A box collider: `size` (full edge lengths) around `center`, both in the object's local
// units. Resizing at run time moves the broadphase with it.

#include "physics/Collider.h"

namespace nitro {

class BoxCollider final : public Collider {
  public:
    BoxCollider() : Collider(ColliderShape::Box) {}

    // Data fields: "isTrigger", "center" ([x, y, z]), "size" ([x, y, z], default 1 x 1 x 1).
    static void describe(Describe<BoxCollider>& d);

    Vec3 size() const { return size_; }
    void setSize(Vec3 size);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);

  private:
    Vec3 size_{1, 1, 1};
    Vec3 center_{};
};

}  // namespace nitro
