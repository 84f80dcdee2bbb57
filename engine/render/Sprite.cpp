/*
 * Settles a sprite's inputs once at construction, so that size and texture-coordinate queries need
 * no check for a missing texture.
 */
#include "render/Sprite.h"

#include <algorithm>

namespace nitro {

Sprite::Sprite(std::shared_ptr<Texture> texture, Vec4 rect, Vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(std::max(pixelsPerUnit, 1e-4f)) {
    // Comes first because the next test may read the texture's size.
    if (!texture_) texture_ = Texture::white();
    if (rect_.z <= 0 || rect_.w <= 0)
        rect_ = {0, 0, static_cast<float>(texture_->width()),
                 static_cast<float>(texture_->height())};
}

Vec4 Sprite::uvRect() const {
    float w = static_cast<float>(std::max(texture_->width(), 1)),
          h = static_cast<float>(std::max(texture_->height(), 1));
    // A 32-pixel-wide rect at x 64 of a 256-pixel-wide texture gives u from 0.25 to 0.375.
    return {rect_.x / w, rect_.y / h, (rect_.x + rect_.z) / w, (rect_.y + rect_.w) / h};
}

}  // namespace nitro
