/*
 * Draws a picture or a plain shape as a mesh in screen pixels and caches it between paints. Each
 * paint first gathers everything the mesh depends on into a Painted value; if that equals the last
 * one, the old mesh and texture are drawn again. Otherwise the quad or shape is rebuilt, turned if
 * the object is rotated, and stored. A new property that affects the mesh must therefore join
 * Painted, or changing it will not show.
 */
#include "ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "render/Sprite.h"
#include "render/Texture.h"
#include "scene/Describe.h"
#include "scene/Transform.h"

namespace nitro {

void UiImage::describe(Describe<UiImage>& d) {
    d.field("color", &UiImage::color)
        .field("shape", &UiImage::shape)
        .field("cornerRadius", &UiImage::cornerRadius)
        .field("outlineColor", &UiImage::outlineColor)
        .field("outlineWidth", &UiImage::outlineWidth)
        .field("texture", &UiImage::texture)
        .field("sprite", &UiImage::sprite)
        .field("preserveAspect", &UiImage::preserveAspect)
        .field("raycastTarget", &UiImage::isRaycastTarget);
}

void UiImage::paint(UiPainter& painter, const UiBox& box, float scale) {
    Color c = color * tint_;
    // A sprite wins over a texture when both are set.
    const std::shared_ptr<Texture>* picture = sprite    ? &sprite->texture()
                                              : texture ? &texture
                                                        : nullptr;
    // The mesh is built again only when something it is made of changed.
    const Texture* from = picture ? picture->get() : nullptr;
    // Sizes are compared in pixels, already scaled, so a change of canvas scale also triggers a
    // rebuild. The rotation belongs here because it is baked into the vertices. The outline takes
    // only the tint's alpha: it fades with the image but keeps its own colour.
    const Painted now{
        box.min,
        box.max,
        c,
        outlineColor * Color{1, 1, 1, tint_.a},
        from,
        sprite ? sprite->uvRect() : Vec4{0, 0, 1, 1},
        sprite ? Vec2{sprite->rect().z, sprite->rect().w}
        : from ? Vec2{static_cast<float>(from->width()), static_cast<float>(from->height())}
               : Vec2{},
        cornerRadius * scale,
        outlineWidth * scale,
        transform().localEulerAngles().z,
        shape,
        preserveAspect};
    if (painted_ && *painted_ == now) {
        painter.draw(mesh_, &drawn_);
        return;
    }
    painted_ = now;
    UiMeshBuilder b;
    // The second test matters because `picture` can point at an empty pointer, as when a sprite
    // has no texture; the plain shape is drawn then.
    if (picture && *picture) {
        drawn_ = *picture;
        Vec4 uv = sprite ? sprite->uvRect() : Vec4{0, 0, 1, 1};
        UiBox at = box;
        if (preserveAspect) {
            float pw = sprite ? sprite->rect().z : static_cast<float>(drawn_->width());
            float ph = sprite ? sprite->rect().w : static_cast<float>(drawn_->height());
            if (pw > 0 && ph > 0) {
                Vec2 s = box.size();
                // The smaller ratio makes the whole picture fit. For 200 x 100 in a 300 x 300 box,
                // k = min(1.5, 3) = 1.5, giving 300 x 150 in the centre. A picture with a zero
                // side skips this and fills the box.
                float k = std::min(s.x / pw, s.y / ph);
                Vec2 half{pw * k * 0.5f, ph * k * 0.5f};
                at = {box.center() - half, box.center() + half};
            }
        }
        b.quad(at, c, uv);
    } else {
        drawn_ = UiShapes::roundTexture();
        float r = cornerRadius * scale;
        float w = outlineWidth * scale;
        // The outline is a full-size shape with a smaller one laid over it, so the order matters.
        // The inner radius shrinks by the width to keep the band even: radius 24 and width 4 leave
        // 20, and a width beyond the radius gives square inner corners.
        if (w > 0) {
            b.shape(box, shape, r, outlineColor * Color{1, 1, 1, tint_.a});
            UiBox inner{box.min + Vec2{w, w}, box.max - Vec2{w, w}};
            b.shape(inner, shape, std::max(r - w, 0.0f), c);
        } else {
            b.shape(box, shape, r, c);
        }
    }
    // The object's turn about z (degrees) turns the picture about the box's centre.
    float angle = transform().localEulerAngles().z;
    // Positive angles turn counterclockwise with y up: at 90 degrees an offset of (10, 0) from the
    // centre becomes (0, 10). Only the vertices move; `box` stays upright.
    if (angle != 0) {
        float rad = angle * kDeg2Rad, c = std::cos(rad), sn = std::sin(rad);
        Vec2 o = box.center();
        for (Vec3& v : b.vertices) {
            float x = v.x - o.x, y = v.y - o.y;
            v.x = o.x + x * c - y * sn;
            v.y = o.y + x * sn + y * c;
        }
    }
    b.finish(*mesh_);
    painter.draw(mesh_, &drawn_);
}

}  // namespace nitro
