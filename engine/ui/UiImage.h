#pragma once
// A coloured shape or a picture in the element's box.
//
// Without a texture or sprite it is a flat shape: a rectangle, a rounded rectangle
// ("cornerRadius" canvas units) or a circle / pill, optionally with an outline drawn inside
// its edge (the fill is drawn over the outline's shape, so an outline wants an opaque fill). With a
// texture (the whole picture) or a sprite (its rectangle of a texture) the picture fills the box,
// tinted by "color"; with "preserveAspect" it keeps its proportions, centred in the box.
//
// Data fields: "color" (white), "shape" (UiShape: Rect, Rounded, Circle), "cornerRadius" (24),
// "outlineColor", "outlineWidth" (0), "texture", "sprite", "preserveAspect" (false),
// "raycastTarget" (true).

#include <memory>
#include <optional>

#include "scene/Mesh.h"
#include "ui/UiGraphic.h"
#include "ui/UiPainter.h"

namespace nitro {

class Texture;
class Sprite;
template <class T>
class Describe;

class UiImage : public UiGraphic {
  public:
    static void describe(Describe<UiImage>& d);

    Color color = Color::white();
    UiShape shape = UiShape::Rect;
    float cornerRadius = 24;
    Color outlineColor = Color::black();
    float outlineWidth = 0;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;
    bool isRaycastTarget = true;

    void paint(UiPainter& painter, const UiBox& box, float scale) override;
    bool raycastTarget() const override { return isRaycastTarget; }

    // The colour the image is drawn with (its colour times the tint, which a button sets
    // while it is held).
    void setTint(Color t) { tint_ = t; }

  private:
    std::shared_ptr<Mesh> mesh_ = makeUiMesh();
    std::shared_ptr<Texture> drawn_;  // what the last paint sampled (kept alive for the frame)
    // What the mesh was last built from.
    struct Painted {
        Vec2 min, max;
        Color color, outline;
        const Texture* picture;
        Vec4 uv;
        Vec2 pictureSize;
        float radius, outlineWidth, angle;
        UiShape shape;
        bool preserveAspect;
        bool operator==(const Painted&) const = default;
    };
    std::optional<Painted> painted_;
    Color tint_ = Color::white();
};

}  // namespace nitro
