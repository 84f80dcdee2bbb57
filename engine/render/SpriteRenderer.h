#pragma once
// Draws a sprite as a quad in the object's x-y plane, facing -z (towards a camera that looks
// along +z), tinted by `color`. Sprites draw in the transparent queue, ordered by sortingOrder
// and then back to front.
//
// Data fields: "sprite" (path or inline sprite), "color", "flipX", "flipY", plus the Renderer
// fields ("materials": defaults to a "Sprite" material; "sortingOrder").

#include <memory>

#include "render/Renderer.h"
#include "render/Sprite.h"

namespace nitro {

class SpriteRenderer : public Renderer {
  public:
    static void describe(Describe<SpriteRenderer>& d);

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Color color() const override { return color_; }
    void setColor(Color c) override { color_ = c; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool f) { flipY_ = f; }

    bool localBounds(Bounds& out) override;
    uint64_t contentVersion() const override;
    void collect(DrawQueue& queue) override;

  protected:
    const std::shared_ptr<Material>& defaultMaterial() const override;

  private:
    void rebuild();
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false, flipY_ = false;
    std::shared_ptr<Mesh> quad_;
    const Sprite* builtFor_ = nullptr;
    bool builtFlipX_ = false, builtFlipY_ = false;
    uint64_t version_ = 1;
};

}  // namespace nitro
