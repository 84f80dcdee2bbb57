/*
 * Builds a physics ray from a screen point, limited by distance and the camera's culling mask, and
 * returns the struck object; a null camera or a miss gives null.
 */
#include "game/core/ScreenRay.h"

#include "physics/RaycastHit.h"
#include "render/Camera.h"
#include "scene/GameObject.h"

namespace nitro {

GameObject* ScreenRay::hit(const Camera* camera, Vec3 screenPoint, float maxDistance) {
    if (!camera) return nullptr;
    RaycastHit h;
    if (!Physics::raycast(camera->screenPointToRay(screenPoint), h, maxDistance,
                          LayerMask(camera->cullingMask.value)))
        return nullptr;
    return &h.gameObject();
}

}  // namespace nitro
