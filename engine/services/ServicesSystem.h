#pragma once
// The services' part in the frame: answers of platform services (game services' requests
// and sign-in) are delivered on the main thread, between frames, at the end of each frame.

#include "scene/EngineSystem.h"

namespace nitro {

class ServicesSystem final : public EngineSystem {
  public:
    // With signInAtStart the player is signed in to the game services once the first scene
    // is live, as a phone signs its player in silently when the game starts.
    explicit ServicesSystem(bool signInAtStart = true) : signInAtStart_(signInAtStart) {}
    void afterSceneLoad() override;
    void endFrame() override;

  private:
    bool signInAtStart_;
    bool signedIn_ = false;
};

}  // namespace nitro
