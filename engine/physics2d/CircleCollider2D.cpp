/*
 * Loads a circle's radius on top of the base collider's fields, and reports only real changes of
 * it.
 */
#include "physics2d/CircleCollider2D.h"

namespace nitro {

void CircleCollider2D::describe(Describe<CircleCollider2D>& d) {
    d.base<Collider2D>().field("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

}  // namespace nitro
