/*
 * Reads a box's size and centre from data fields, and calls shapeChanged() when a setter is given
 * a different value.
 */
#include "physics/BoxCollider.h"

namespace nitro {

void BoxCollider::describe(Describe<BoxCollider>& d) {
    d.base<Collider>().field("center", &BoxCollider::center_).field("size", &BoxCollider::size_);
}

void BoxCollider::setSize(Vec3 size) {
    if (size == size_) return;
    size_ = size;
    shapeChanged();
}

void BoxCollider::setCenter(Vec3 center) {
    if (center == center_) return;
    center_ = center;
    shapeChanged();
}

}  // namespace nitro
