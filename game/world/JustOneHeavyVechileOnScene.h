#pragma once
// Allows only one heavy vehicle on the road at a time: a heavy vehicle that comes while another
// is on the road cancels itself. The one that set the flag clears it when it goes, however it
// goes (out of view behind the bike, touching other traffic, hit by the bike, its scene left).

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
    void onDestroy() override;

  private:
    void releaseFlag();
    bool holdsFlag_ = false;  // this vehicle set isHeavyVechileOnScene and has not cleared it
};

}  // namespace nitro
