/*
 * Finds the interface object under a screen point by casting a ray from each camera that draws the
 * "UI" layer, walking the camera list from its end, and returns the first hit or null.
 */
#include "game/golf/InterfacePress.h"

#include <vector>

#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "render/Camera.h"
#include "scene/GameObject.h"
#include "scene/LayerMask.h"

namespace nitro {

GameObject* InterfacePress::at(Vec2 screen) {
    static const int ui = LayerMask::nameToLayer("UI");
    std::vector<Camera*> cams = Camera::allCameras();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        Camera* cam = *it;
        if (!cam->cullingMask.contains(ui)) continue;
        RaycastHit hit;
        // The mask limits the ray to interface colliders, so scenery in front cannot block a
        // press; a miss moves on to the next camera.
        if (Physics::raycast(cam->screenPointToRay(screen), hit, Physics::kInfinity,
                             LayerMask(1u << ui)))
            return &hit.gameObject();
    }
    return nullptr;
}

}  // namespace nitro
