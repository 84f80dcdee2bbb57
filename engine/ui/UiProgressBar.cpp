/*
 * Draws a bar as two shapes in one mesh, the background and then the part that fillBox cuts from
 * the same box. Everything is rebuilt at each paint, so changed fields show at the next one.
 */
#include "ui/UiProgressBar.h"

#include <algorithm>

#include "scene/Describe.h"

namespace nitro {

void UiProgressBar::describe(Describe<UiProgressBar>& d) {
    d.field("value", &UiProgressBar::value)
        .field("fillColor", &UiProgressBar::fillColor)
        .field("backgroundColor", &UiProgressBar::backgroundColor)
        .field("direction", &UiProgressBar::direction)
        .field("shape", &UiProgressBar::shape)
        .field("cornerRadius", &UiProgressBar::cornerRadius);
}

UiBox UiProgressBar::fillBox(const UiBox& box, float value, UiFillDirection direction) {
    float v = std::clamp(value, 0.0f, 1.0f);
    Vec2 s = box.size();
    UiBox f = box;
    switch (direction) {
        // For a box from x = 100 to 300 and value 0.25, LeftToRight moves the right edge to 150,
        // while RightToLeft moves the left edge to 250.
        case UiFillDirection::LeftToRight:
            f.max.x = box.min.x + s.x * v;
            break;
        case UiFillDirection::RightToLeft:
            f.min.x = box.max.x - s.x * v;
            break;
        case UiFillDirection::BottomToTop:
            f.max.y = box.min.y + s.y * v;
            break;
        case UiFillDirection::TopToBottom:
            f.min.y = box.max.y - s.y * v;
            break;
    }
    return f;
}

void UiProgressBar::paint(UiPainter& painter, const UiBox& box, float scale) {
    texture_ = UiShapes::roundTexture();
    UiMeshBuilder b;
    float r = cornerRadius * scale;
    b.shape(box, shape, r, backgroundColor);
    // Appended after the background so that it lies on top. The shape limits the radius to half
    // the fill's shorter side, so a fill 10 pixels wide has corners of at most 5.
    if (value > 0) b.shape(fillBox(box, value, direction), shape, r, fillColor);
    b.finish(*mesh_);
    painter.draw(mesh_, &texture_);
}

}  // namespace nitro
