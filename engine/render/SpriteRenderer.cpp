/*
 * Keeps one quad in step with a sprite and its flips, and queues it for each material. Setters
 * only store values; rebuild() compares them with what the quad was built for, and runs from both
 * the bounds query and the draw. contentVersion() reports a pending change without building
 * anything. Colour goes along with each draw, so changing it leaves the quad alone.
 */
#include "render/SpriteRenderer.h"

namespace nitro {

void SpriteRenderer::describe(Describe<SpriteRenderer>& d) {
    d.base<Renderer>()
        .field("sprite", &SpriteRenderer::sprite_)
        .field("color", &SpriteRenderer::color_)
        .field("flipX", &SpriteRenderer::flipX_)
        .field("flipY", &SpriteRenderer::flipY_);
}

const std::shared_ptr<Material>& SpriteRenderer::defaultMaterial() const {
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>(Shader::sprite());
        mat->setName("Sprites-Default");
        return mat;
    }();
    return m;
}

void SpriteRenderer::rebuild() {
    if (quad_ && builtFor_ == sprite_.get() && builtFlipX_ == flipX_ && builtFlipY_ == flipY_)
        return;
    builtFor_ = sprite_.get();
    builtFlipX_ = flipX_;
    builtFlipY_ = flipY_;
    ++version_;
    if (!quad_) {
        quad_ = std::make_shared<Mesh>();
        quad_->markDynamic();
    }
    if (!sprite_) {
        quad_->clear();
        return;
    }
    Vec2 size = sprite_->size(), pivot = sprite_->pivot();
    // Puts the pivot at the local origin: a width of 2 with pivot 0.25 spans x from -0.5 to 1.5.
    float x0 = -pivot.x * size.x, x1 = x0 + size.x, y0 = -pivot.y * size.y, y1 = y0 + size.y;
    Vec4 uv = sprite_->uvRect();
    // Flipping swaps texture coordinates and not corners, so bounds and winding stay the same.
    float u0 = flipX_ ? uv.z : uv.x, u1 = flipX_ ? uv.x : uv.z;
    float v0 = flipY_ ? uv.w : uv.y, v1 = flipY_ ? uv.y : uv.w;
    quad_->setVertices({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
    quad_->setNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    quad_->setUvs({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
    quad_->setTriangles({0, 1, 2, 0, 2, 3});
}

bool SpriteRenderer::localBounds(Bounds& out) {
    rebuild();
    if (!sprite_) return false;
    out = quad_->bounds();
    return true;
}

uint64_t SpriteRenderer::contentVersion() const {
    // A changed sprite or flip rebuilds the quad at the next bounds query.
    bool stale = builtFor_ != sprite_.get() || builtFlipX_ != flipX_ || builtFlipY_ != flipY_;
    // Adds the step that rebuild() will make, so a change already reported does not move the
    // number again once it is built.
    return version_ + (stale ? 1 : 0);
}

void SpriteRenderer::collect(DrawQueue& queue) {
    rebuild();
    Bounds b;
    if (!sprite_ || !bounds(b)) return;
    const Mat4& model = transform().localToWorldMatrix();
    for (size_t i = 0; i < drawMaterialCount(); ++i)
        if (const Material* m = drawMaterial(i))
            queue.add(quad_, *m, model, color_, sortingOrder, b, &sprite_->texture());
}

}  // namespace nitro
