#pragma once
// The services' part in the frame: once the first scene is live the store initialises (it
// stays uninitialised offline) and, unless turned off, the player signs in to the game
// services; answers of every platform service (ServiceQueue) are delivered on the main thread,
// between frames, at the end of each frame.

#include "scene/EngineSystem.h"
#include "services/ServicesModule.h"

namespace nitro {

class ServicesSystem final : public EngineSystem {
  public:
    // Sets the connection (Connectivity) from options.offline for the run.
    explicit ServicesSystem(ServicesOptions options = {});
    void afterSceneLoad() override;
    void endFrame() override;

  private:
    ServicesOptions options_;
    bool started_ = false;
};

}  // namespace nitro
