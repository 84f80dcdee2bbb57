/*
 * Sets the camera's place and angle in lateUpdate, after the bike has moved in update. A chosen
 * view supplies the offset and rotation; while the run lasts the camera follows targetTrans, which
 * the bike fills in. Once the run has ended it drifts until a delayed disableScript stops it.
 */
#include "game/bike/BIKECamera.h"

#include "game/core/GamePlayController.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"

namespace nitro {

void BIKECamera::describe(Describe<BIKECamera>& d) {
    d.field("targetTrans", &BIKECamera::targetTrans)
        .field("thisTransform", &BIKECamera::thisTransform)
        .field("OffectTypes", &BIKECamera::OffectTypes)
        .field("camRotations", &BIKECamera::camRotations)
        .field("speed", &BIKECamera::speed)
        .method("ChangeCamera", &BIKECamera::ChangeCamera)
        .method("disableScript", &BIKECamera::disableScript);
}

void BIKECamera::start() {
    speed = 0.2f;
    Static = this;
}

void BIKECamera::ChangeCamera() {
    ++camIndex;
    // With three views the index runs 0, 1, 2, 0. An empty table also gives 0, as its last index
    // counts as -1.
    if (camIndex > static_cast<int>(OffectTypes.size()) - 1) camIndex = 0;
}

// lateUpdate goes on running, but with a speed of 0 its drift moves nothing.
void BIKECamera::disableScript() { speed = 0; }

void BIKECamera::lateUpdate() {
    Transform& cam = thisTransform ? *thisTransform : transform();
    if (!OffectTypes.empty() && camIndex < static_cast<int>(OffectTypes.size())) {
        offset = OffectTypes[camIndex];
        if (camIndex < static_cast<int>(camRotations.size()))
            cam.setRotation(Quat::euler(camRotations[camIndex]));
    }
    if (!GamePlayController::isGameEnded && targetTrans) {
        // With an offset of (0, 5, -8) and the bike at z = 120, the camera stands at (0, 5, 112).
        cam.setPosition({offset.x, offset.y, targetTrans->position().z + offset.z});
        return;
    }
    // The run is over (or there is no bike): drift forward a little, a fixed step per frame.
    cam.translate(Vec3::forward() * speed, Space::Self);
    // Without the flag, each drifting frame would schedule another call.
    if (!justOnce) {
        justOnce = true;
        invoke("disableScript", 0.4f);
    }
}

}  // namespace nitro
