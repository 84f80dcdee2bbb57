/*
 * Exposes the outline as a data field and reports each replacement, even by equal points.
 */
#include "physics2d/PolygonCollider2D.h"

namespace nitro {

void PolygonCollider2D::describe(Describe<PolygonCollider2D>& d) {
    d.base<Collider2D>().field("points", &PolygonCollider2D::points_);
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

}  // namespace nitro
