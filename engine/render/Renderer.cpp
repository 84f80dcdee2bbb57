/*
 * Manages a drawable's material slots and its cached world box. Two parallel lists drive the
 * material calls: materials_ has the slots, and own_ marks those treated as this renderer's own.
 * The shared setters clear marks, while the calls that hand out own copies clone an unmarked slot
 * and mark it, so later calls return the same copy. Enabling adds the renderer to the render
 * system if there is one.
 */
#include "render/Renderer.h"

#include "render/Frustum.h"
#include "render/RenderSystem.h"
#include "scene/GameObject.h"

namespace nitro {

void Renderer::describe(Describe<Renderer>& d) {
    d.field("materials", &Renderer::materials_).field("sortingOrder", &Renderer::sortingOrder);
}

Renderer::~Renderer() {
    if (system_) system_->removeRenderer(*this);
}

Renderer::KeptStorage Renderer::keepStorage() {
    // Clearing drops the material references but keeps the capacity, which moves out with the
    // vectors for the next renderer to fill.
    materials_.clear();
    own_.clear();
    return {std::move(materials_), std::move(own_)};
}

void Renderer::reuseStorage(KeptStorage&& kept) {
    materials_ = std::move(kept.materials);
    own_ = std::move(kept.own);
}

const std::shared_ptr<Material>& Renderer::defaultMaterial() const {
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>(Shader::standard());
        mat->setName("Default-Material");
        return mat;
    }();
    return m;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_[0];
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = std::move(m);
    // describe() exposes materials_ without own_, so own_ may be shorter here. Growing it adds
    // false marks and makes index 0 valid.
    own_.resize(materials_.size());
    own_[0] = false;
}

void Renderer::setSharedMaterials(const std::vector<std::shared_ptr<Material>>& list) {
    materials_.assign(list.begin(), list.end());
    own_.assign(materials_.size(), false);
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>>&& list) {
    materials_ = std::move(list);
    own_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
    own_.resize(materials_.size());
    if (materials_.empty()) {
        materials_.push_back(defaultMaterial()->clone());
        own_.push_back(true);
    } else if (!own_[0] || !materials_[0]) {
        // An empty slot gets a clone of the default material, so edits don't reach the shared
        // default.
        materials_[0] = (materials_[0] ? materials_[0] : defaultMaterial())->clone();
        own_[0] = true;
    }
    return materials_[0];
}

void Renderer::setMaterial(std::shared_ptr<Material> m) {
    setSharedMaterial(std::move(m));
    // Must come after setSharedMaterial(), which clears this mark.
    own_[0] = true;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    own_.resize(materials_.size());
    for (size_t i = 0; i < materials_.size(); ++i)
        if (!own_[i] || !materials_[i]) {
            materials_[i] = (materials_[i] ? materials_[i] : defaultMaterial())->clone();
            own_[i] = true;
        }
    return materials_;
}

Color Renderer::color() const {
    auto m = sharedMaterial();
    return m ? m->color() : defaultMaterial()->color();
}

void Renderer::setColor(Color c) { material()->setColor(c); }

bool Renderer::bounds(Bounds& out) {
    // A world-space box doesn't depend on the transform, so its stamp stays 0 and moving the
    // object keeps the cache.
    uint64_t stamp = worldSpaceBounds() ? 0 : transform().changeStamp();
    uint64_t content = contentVersion();
    if (!boundsValid_ || stamp != boundsTransformStamp_ || content != boundsContent_) {
        Bounds local;
        hasBounds_ = localBounds(local);
        if (hasBounds_)
            worldBounds_ = worldSpaceBounds()
                               ? local
                               : transformBounds(transform().localToWorldMatrix(), local);
        boundsTransformStamp_ = stamp;
        boundsContent_ = content;
        // Content that changes every frame (trails, particles) reports a new version each time.
        boundsValid_ = true;
    }
    // Without bounds, `out` gets the last box computed, so callers must check the result.
    out = worldBounds_;
    return hasBounds_;
}

void Renderer::onEnable() {
    if (RenderSystem* rs = RenderSystem::find()) rs->addRenderer(*this);
}

void Renderer::onDisable() {
    if (system_) system_->removeRenderer(*this);
    visible_ = false;
}

void Renderer::collectWorldMesh(DrawQueue& queue, const std::shared_ptr<Mesh>& mesh) {
    Bounds b;
    bounds(b);
    for (size_t i = 0; i < drawMaterialCount(); ++i)
        if (const Material* m = drawMaterial(i))
            queue.add(mesh, *m, Mat4::identity(), Color::white(), sortingOrder, b);
}

}  // namespace nitro
