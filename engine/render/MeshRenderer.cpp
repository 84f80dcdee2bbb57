/*
 * Submits the mesh of the neighbouring MeshFilter to the draw queue, once per material. All the
 * work goes through filter(), and a missing filter or mesh means nothing is drawn.
 */
#include "render/MeshRenderer.h"

#include "scene/GameObject.h"

namespace nitro {

void MeshRenderer::describe(Describe<MeshRenderer>& d) { d.base<Renderer>(); }

// Caches the component found; while the cached reference is null, each call searches the object
// again, so a filter added later is still picked up.
MeshFilter* MeshRenderer::filter() const {
    if (MeshFilter* f = filter_.get()) return f;
    MeshFilter* f = gameObject().getComponent<MeshFilter>();
    filter_ = f;
    return f;
}

bool MeshRenderer::localBounds(Bounds& out) {
    MeshFilter* f = filter();
    if (!f || !f->sharedMesh() || f->sharedMesh()->triangles().empty()) return false;
    out = f->sharedMesh()->bounds();
    return true;
}

uint64_t MeshRenderer::contentVersion() const {
    MeshFilter* f = filter();
    if (!f || !f->sharedMesh()) return 0;
    // Mixing address and version makes the value react both to a swapped mesh and to an edit of
    // the same mesh.
    return reinterpret_cast<uintptr_t>(f->sharedMesh().get()) * 31 + f->sharedMesh()->version();
}

void MeshRenderer::collect(DrawQueue& queue) {
    MeshFilter* f = filter();
    if (!f || !f->sharedMesh()) return;
    Bounds b;
    if (!bounds(b)) return;
    const Mat4& model = transform().localToWorldMatrix();
    for (size_t i = 0; i < drawMaterialCount(); ++i)
        if (const Material* m = drawMaterial(i))
            queue.add(f->sharedMesh(), *m, model, Color::white(), sortingOrder, b);
}

}  // namespace nitro
