#pragma once
// A sprite: a rectangle of a texture with a pivot and a pixels-per-unit scale. Named in data
// by a picture's path ("textures/ball.png": the whole picture, pivot at the centre, 100 pixels
// per unit) or described inline:
//   { "texture": "textures/atlas.png" | {procedural}, "rect": [x, y, w, h] (pixels, origin at
//     the bottom left), "pivot": [0.5, 0.5], "pixelsPerUnit": 100 }

#include <memory>

#include "core/Math.h"
#include "render/Texture.h"
#include "scene/Asset.h"

namespace nitro {

class Sprite : public Asset {
  public:
    // rect in pixels (whole texture when its size is zero); pivot as a fraction of the rect.
    Sprite(std::shared_ptr<Texture> texture, Vec4 rect = {}, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Vec4 rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units.
    Vec2 size() const { return {rect_.z / pixelsPerUnit_, rect_.w / pixelsPerUnit_}; }
    // Texture coordinates of the rect: (u0, v0, u1, v1).
    Vec4 uvRect() const;

  private:
    std::shared_ptr<Texture> texture_;
    Vec4 rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace nitro
