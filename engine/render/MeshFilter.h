#pragma once
// Holds the mesh that a MeshRenderer on the same object draws. Data field: "mesh" (a mesh
// path such as "builtin:box", "meshes/ramp.json", or an inline mesh description).

#include <memory>

#include "scene/Component.h"
#include "scene/Describe.h"
#include "scene/Mesh.h"

namespace nitro {

class MeshFilter : public Component {
  public:
    static void describe(Describe<MeshFilter>& d);

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> m) {
        mesh_ = std::move(m);
        own_ = false;
    }
    // This filter's own copy of the mesh, made on first use (an empty mesh if it had none), so
    // that editing it leaves other users of the shared mesh alone.
    std::shared_ptr<Mesh> mesh();
    // Assigns `m` as this filter's own mesh (no copy is made).
    void setMesh(std::shared_ptr<Mesh> m) {
        mesh_ = std::move(m);
        own_ = true;
    }

  private:
    std::shared_ptr<Mesh> mesh_;
    bool own_ = false;
};

}  // namespace nitro
