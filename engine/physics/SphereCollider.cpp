/*
 * Loads a sphere's centre and radius and reports changes through shapeChanged().
 */
#include "physics/SphereCollider.h"

namespace nitro {

void SphereCollider::describe(Describe<SphereCollider>& d) {
    d.base<Collider>()
        .field("center", &SphereCollider::center_)
        .field("radius", &SphereCollider::radius_);
}

// An equal value returns early, so setting the same radius repeatedly costs no shape update.
void SphereCollider::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

void SphereCollider::setCenter(Vec3 center) {
    if (center == center_) return;
    center_ = center;
    shapeChanged();
}

}  // namespace nitro
