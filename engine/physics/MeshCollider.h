#pragma once
// A collider made of a mesh's triangles (engine/scene/Mesh.h), in the object's local units.
//
// A concave mesh collider is for static geometry: on a moving body it is carried along as a
// kinematic shape that pushes others but is not pushed. With `convex` the mesh's convex hull
// is used instead, which works on any body. Editing the mesh rebuilds the collider before the
// next step. Triangles collide from both sides.

#include <memory>

#include "physics/Collider.h"
#include "scene/Mesh.h"

namespace nitro {

class MeshCollider final : public Collider {
  public:
    MeshCollider() : Collider(ColliderShape::Mesh) {}

    // Data fields: "isTrigger", "mesh" (a mesh asset), "convex" (default false).
    static void describe(Describe<MeshCollider>& d);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh);
    bool convex() const { return convex_; }
    void setConvex(bool convex);

  private:
    std::shared_ptr<Mesh> mesh_;
    bool convex_ = false;
};

}  // namespace nitro
