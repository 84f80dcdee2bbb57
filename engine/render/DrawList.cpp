#include "render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace nitro {

namespace {
// Queues below this draw opaque and may be reordered for batching.
constexpr int kFirstSortedQueue = 2500;

const Texture* textureOf(const DrawItem& d) { return d.texture ? d.texture->get() : nullptr; }

// Same shader, texture and mesh: one instanced draw.
bool sameBatch(const DrawItem& a, const DrawItem& b) {
    return a.shader->id() == b.shader->id() && textureOf(a) == textureOf(b) &&
           a.mesh->get() == b.mesh->get() && a.queue == b.queue;
}

// Orders items of one batch key together; false when a and b are equal in it.
bool batchLess(const DrawItem& a, const DrawItem& b, bool& equal) {
    equal = false;
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.shader->id() != b.shader->id()) return a.shader->id() < b.shader->id();
    if (textureOf(a) != textureOf(b))
        return std::less<const Texture*>()(textureOf(a), textureOf(b));
    if (a.mesh->get() != b.mesh->get())
        return std::less<const Mesh*>()(a.mesh->get(), b.mesh->get());
    equal = true;
    return false;
}

bool drawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.pass != b.pass) return a.pass < b.pass;
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue >= kFirstSortedQueue) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        // Blending depends on order: equal ones keep the order they were added in (a label
        // added after its panel draws over it), never an order of memory addresses.
        return a.order < b.order;
    }
    bool equal = false;
    bool less = batchLess(a, b, equal);
    if (!equal) return less;
    // Near ones first inside a batch, so the depth test spares shading hidden pixels.
    float ka = a.pass == DrawPass::Opaque ? a.near : a.depth;
    float kb = b.pass == DrawPass::Opaque ? b.near : b.depth;
    if (ka != kb) return ka < kb;
    return a.order < b.order;
}

DrawPass passOf(const Shader& shader, int queue) {
    if (queue < DrawQueue::kBackgroundQueueEnd) return DrawPass::Background;
    if (queue < kFirstSortedQueue && shader.blend() == BlendMode::Opaque && shader.zWrite())
        return DrawPass::Opaque;
    return DrawPass::Blended;
}
}  // namespace

void DrawQueue::add(const std::shared_ptr<Mesh>& mesh, const Material& material, const Mat4& model,
                    Color tint, int sortingOrder, const Bounds& box,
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
    const Vec3 f = view_.forward;
    d.depth = Vec3::dot(box.center - view_.position, f);
    float reach = std::fabs(f.x) * box.extents.x + std::fabs(f.y) * box.extents.y +
                  std::fabs(f.z) * box.extents.z;
    d.near = std::max(d.depth - reach, 0.0f);
    d.size = Vec3::dot(box.extents, box.extents);
    d.far = (box.center - view_.position).length() + std::sqrt(d.size);
    d.pass = passOf(shader, d.queue);
    d.order = static_cast<uint32_t>(items_.size() - 1);
}

void DrawQueue::sort() {
    std::sort(items_.begin(), items_.end(), drawsBefore);
    // Opaque batches (the front of the list) nearest first within each queue and shader.
    batches_.clear();
    size_t opaqueEnd = 0;
    while (opaqueEnd < items_.size() && items_[opaqueEnd].pass == DrawPass::Opaque) {
        size_t first = opaqueEnd++;
        while (opaqueEnd < items_.size() && items_[opaqueEnd].pass == DrawPass::Opaque &&
               sameBatch(items_[first], items_[opaqueEnd]))
            ++opaqueEnd;
        const DrawItem& lead = items_[first];
        batches_.push_back({lead.queue, lead.shader->id(), lead.near, lead.size,
                            static_cast<uint32_t>(first),
                            static_cast<uint32_t>(opaqueEnd - first)});
    }
    if (batches_.size() < 2) return;
    // Each shader's batches keep their place after the previous shader's: scene data may lay
    // an unlit part exactly over a lit one (lamp glass on its housing) and rely on it drawing
    // later.
    std::sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.shader != b.shader) return a.shader < b.shader;
        if (a.near != b.near) return a.near < b.near;
        // Equally near (both under the camera): the smaller first, as a road on its ground.
        return a.size != b.size ? a.size < b.size : a.first < b.first;
    });
    sorted_.clear();
    for (const Batch& b : batches_)
        sorted_.insert(sorted_.end(), items_.begin() + b.first, items_.begin() + b.first + b.count);
    std::copy(sorted_.begin(), sorted_.end(), items_.begin());
}

}  // namespace nitro
