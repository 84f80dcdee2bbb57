/*
 * Copies the target's x and z plus an offset in the late update, and stays put once the game has
 * ended.
 */
#include "game/world/skyFollow.h"

#include "game/bike/playerBIKEControl.h"
#include "game/core/GamePlayController.h"
#include "render/Camera.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"

namespace nitro {

void skyFollow::describe(Describe<skyFollow>& d) {
    d.field("targetTrans", &skyFollow::targetTrans).field("offset", &skyFollow::offset);
}

void skyFollow::start() { thisTransform = &transform(); }

void skyFollow::lateUpdate() {
    if (GamePlayController::isGameEnded || !targetTrans) return;
    Vec3 t = targetTrans->position();
    // offset.y is the height itself: with the target at y 5 and offset.y 2, the object sits at 2.
    thisTransform->setPosition({t.x + offset.x, offset.y, t.z + offset.z});
}

}  // namespace nitro
