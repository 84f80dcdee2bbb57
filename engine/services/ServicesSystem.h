#pragma once
// The services' part in the frame: answers of platform services (game services' requests
// and sign-in) are delivered on the main thread, between frames, at the end of each frame.

#include "scene/EngineSystem.h"

namespace nitro {

class ServicesSystem final : public EngineSystem {
  public:
    void endFrame() override;
};

}  // namespace nitro
