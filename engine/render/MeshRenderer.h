#pragma once
// Draws the mesh of the MeshFilter on the same object with each of its materials (a mesh has
// one triangle list, so every material slot draws the whole mesh, the first one usually alone).
// Data: the Renderer fields ("materials", "sortingOrder"); the mesh comes from "MeshFilter".

#include "render/MeshFilter.h"
#include "render/Renderer.h"

namespace nitro {

class MeshRenderer : public Renderer {
  public:
    static void describe(Describe<MeshRenderer>& d);

    bool localBounds(Bounds& out) override;
    uint64_t contentVersion() const override;
    void collect(DrawQueue& queue) override;

  private:
    MeshFilter* filter() const;
    mutable Ref<MeshFilter> filter_;
};

}  // namespace nitro
