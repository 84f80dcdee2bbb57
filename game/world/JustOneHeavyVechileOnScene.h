#pragma once
// Allows only one heavy vehicle on the road at a time.

#include "scene/Component.h"

namespace nitro {

template <class T>
class Describe;

class JustOneHeavyVechileOnScene : public Behaviour {
  public:
    // A heavy vehicle is present. Lives for the process; scene loads do not clear it.
    static inline bool isHeavyVechileOnScene = false;
    static void resetStatics() { isHeavyVechileOnScene = false; }

    static void describe(Describe<JustOneHeavyVechileOnScene>& d);
    void start() override;
    void onBecameInvisible() override;
};

}  // namespace nitro
