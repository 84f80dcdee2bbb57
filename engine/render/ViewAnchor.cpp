/*
 * Records the object's local position and scale once, in awake, and derives each later placement
 * from them. Since the current transform is not an input, repeated view changes do not add up.
 * lateUpdate runs the check each frame, and place returns early while the view is unchanged.
 */
#include "render/ViewAnchor.h"

#include <algorithm>

#include "render/Camera.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"

namespace nitro {

void ViewAnchor::describe(Describe<ViewAnchor>& d) {
    d.field("camera", &ViewAnchor::camera).field("anchor", &ViewAnchor::anchor);
}

void ViewAnchor::awake() {
    layoutPosition_ = transform().localPosition();
    layoutScale_ = transform().localScale();
}

void ViewAnchor::onEnable() {
    // No view has a negative half height, so this forces a fresh placement.
    placedFor_ = {-1, -1};
    place();
}

void ViewAnchor::lateUpdate() { place(); }

void ViewAnchor::place() {
    if (!camera) return;
    const float aspect = camera->aspect();
    const float halfHeight = camera->orthographicHalfHeightFor(aspect);
    const float width = 2 * halfHeight * aspect;
    if (placedFor_.x == halfHeight && placedFor_.y == width) return;
    placedFor_ = {halfHeight, width};

    // With orthographicSize 5 and a half height of 6, gained is 1: Top moves up by 1, Bottom down
    // by 1.
    const float gained = halfHeight - camera->orthographicSize;
    switch (anchor) {
        case ViewEdge::Top:
            transform().setLocalPosition(layoutPosition_ + Vec3{0, gained, 0});
            break;
        case ViewEdge::Bottom:
            transform().setLocalPosition(layoutPosition_ - Vec3{0, gained, 0});
            break;
        case ViewEdge::Fill: {
            const float laidOutWidth =
                camera->fitWidth > 0 ? camera->fitWidth : width;  // no fit: the width as it is
            // Never below 1, so a smaller view does not shrink the picture.
            const float sx = std::max(1.0f, width / laidOutWidth);
            const float sy = camera->orthographicSize > 0
                                 ? std::max(1.0f, halfHeight / camera->orthographicSize)
                                 : 1.0f;
            transform().setLocalScale({layoutScale_.x * sx, layoutScale_.y * sy, layoutScale_.z});
            break;
        }
    }
}

}  // namespace nitro
