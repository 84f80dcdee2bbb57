/*
 * Gives out a mesh that may be edited: own_ tells whether mesh_ can be returned as it is or must
 * be copied first.
 */
#include "render/MeshFilter.h"

namespace nitro {

void MeshFilter::describe(Describe<MeshFilter>& d) { d.field("mesh", &MeshFilter::mesh_); }

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        own_ = true;
    } else if (!own_) {
        mesh_ = std::make_shared<Mesh>(*mesh_);
        mesh_->setAssetPath("");
        own_ = true;
    }
    return mesh_;
}

}  // namespace nitro
