#pragma once
// A circle collider of `radius` (local units; the larger of the x and y scale applies).

#include "physics2d/Collider2D.h"

namespace nitro {

class CircleCollider2D final : public Collider2D {
  public:
    CircleCollider2D() : Collider2D(Collider2DShape::Circle) {}

    // Data fields: "isTrigger", "offset", "sharedMaterial", "radius" (default 0.5).
    static void describe(Describe<CircleCollider2D>& d);

    float radius() const { return radius_; }
    void setRadius(float radius);

  private:
    float radius_ = 0.5f;
};

}  // namespace nitro
