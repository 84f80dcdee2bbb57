#include "services/ServicesSystem.h"

#include "services/GameServices.h"

namespace nitro {

void ServicesSystem::afterSceneLoad() {
    if (!signInAtStart_ || signedIn_) return;
    signedIn_ = true;
    // The answer (and the signed-in notification) arrives at the end of a frame, when the
    // scene's listeners are subscribed.
    GameServices::signIn();
}

void ServicesSystem::endFrame() { GameServices::deliver(); }

}  // namespace nitro
