#include "render/DrawList.h"

#include <algorithm>

namespace nitro {

namespace {
// Queues below this draw opaque and may be reordered for batching.
constexpr int kFirstSortedQueue = 2500;
}  // namespace

void DrawQueue::add(const std::shared_ptr<Mesh>& mesh, const Material& material, const Mat4& model,
                    Color tint, int sortingOrder, Vec3 sortPoint,
                    const std::shared_ptr<Texture>* texture) {
    if (!mesh || mesh->triangles().empty()) return;
    const Shader& shader = *material.shader();
    if (shader.kind() != ShaderKind::Surface) return;
    DrawItem& d = items_.emplace_back();
    d.mesh = &mesh;
    const std::shared_ptr<Texture>& tex = material.mainTexture();
    d.texture = texture ? texture : tex ? &tex : nullptr;
    d.shader = &shader;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) d.model[r * 4 + c] = model.m[c][r];
    d.color = material.color() * tint;
    if (!texture) {
        Vec2 s = material.mainTextureScale(), o = material.mainTextureOffset();
        d.texST = {s.x, s.y, o.x, o.y};
    }
    d.queue = material.renderQueue();
    d.sortingOrder = sortingOrder;
    d.depth = Vec3::dot(sortPoint - view_.position, view_.forward);
}

void DrawQueue::sort() {
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.queue >= kFirstSortedQueue) {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.depth != b.depth) return a.depth > b.depth;
        }
        if (a.shader->id() != b.shader->id()) return a.shader->id() < b.shader->id();
        const Texture* ta = a.texture ? a.texture->get() : nullptr;
        const Texture* tb = b.texture ? b.texture->get() : nullptr;
        if (ta != tb) return std::less<const Texture*>()(ta, tb);
        if (a.mesh->get() != b.mesh->get())
            return std::less<const Mesh*>()(a.mesh->get(), b.mesh->get());
        // Near ones first inside a batch, so the depth test spares shading hidden pixels.
        return a.depth < b.depth;
    });
}

}  // namespace nitro
