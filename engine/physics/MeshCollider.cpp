/*
 * Describes a mesh collider's fields and reports real changes through shapeChanged(); setting an
 * equal value returns early, which saves a rebuild.
 */
#include "physics/MeshCollider.h"

namespace nitro {

void MeshCollider::describe(Describe<MeshCollider>& d) {
    d.base<Collider>().field("mesh", &MeshCollider::mesh_).field("convex", &MeshCollider::convex_);
}

void MeshCollider::setMesh(std::shared_ptr<Mesh> mesh) {
    if (mesh == mesh_) return;
    mesh_ = std::move(mesh);
    shapeChanged();
}

void MeshCollider::setConvex(bool convex) {
    if (convex == convex_) return;
    convex_ = convex;
    shapeChanged();
}

}  // namespace nitro
