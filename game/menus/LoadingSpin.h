#pragma once
// The loading screen's spinner: one second after it is shown, the chosen gameplay scene loads
// in the background.

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Routine.h"

namespace nitro {

template <class T>
class Describe;

class LoadingSpin : public Behaviour {
  public:
    Vec3 rotationDirection{0, 0, -180};  // degrees per second about its own x, y, z

    static void describe(Describe<LoadingSpin>& d);
    void onEnable() override;
    void update() override;

  private:
    Routine loadLevel();
};

}  // namespace nitro
