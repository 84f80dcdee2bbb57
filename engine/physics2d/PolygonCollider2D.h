#pragma once
// A polygon collider: one closed outline of any shape, concave included, in local units. It
// is solid over its whole area, so a body dropped on it stays on top and one that ends up
// inside is pushed out. The points read back exactly as given; replacing them rebuilds the
// collider before the next step. Outlines with fewer than three distinct points are empty. An
// outline that crosses or touches itself is an error: it is logged (naming the object) and the
// collider has no shape until its points are replaced.

#include <vector>

#include "physics2d/Collider2D.h"

namespace nitro {

class PolygonCollider2D final : public Collider2D {
  public:
    PolygonCollider2D() : Collider2D(Collider2DShape::Polygon) {}

    // Data fields: "isTrigger", "offset", "sharedMaterial", "points" ([[x, y], ...]; default a
    // 1 x 1 square around the origin). Either winding works.
    static void describe(Describe<PolygonCollider2D>& d);

    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    size_t pointCount() const { return points_.size(); }

  private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace nitro
