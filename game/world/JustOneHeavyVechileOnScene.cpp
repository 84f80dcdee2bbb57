/*
 * Admits one holder of a process-wide flag at a time: start either takes the flag or destroys the
 * object.
 */
#include "game/world/JustOneHeavyVechileOnScene.h"

#include "game/bike/playerBIKEControl.h"
#include "scene/Describe.h"
#include "scene/Engine.h"

namespace nitro {

void JustOneHeavyVechileOnScene::describe(Describe<JustOneHeavyVechileOnScene>&) {}

void JustOneHeavyVechileOnScene::start() {
    if (isHeavyVechileOnScene) {
        destroy(gameObject());
        return;
    }
    isHeavyVechileOnScene = true;
    holdsFlag_ = true;
}

void JustOneHeavyVechileOnScene::onBecameInvisible() {
    if (playerBIKEControl::thisPosition.z > transform().position().z) {
        destroy(gameObject(), 1.0f);
        releaseFlag();
    }
}

void JustOneHeavyVechileOnScene::onDestroy() { releaseFlag(); }

void JustOneHeavyVechileOnScene::releaseFlag() {
    // An object turned away in start never held the flag, so its onDestroy must not clear it for
    // the real holder.
    if (!holdsFlag_) return;
    holdsFlag_ = false;
    isHeavyVechileOnScene = false;
}

}  // namespace nitro
