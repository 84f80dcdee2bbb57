#pragma once
// A road block on a trigger volume: when the bike enters it, its partner block (the one behind
// the bike) is moved ahead, so that the blocks leapfrog for as long as the run lasts.

#include "core/Event.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

template <class T>
class Describe;

class RoadGenerator : public Behaviour {
  public:
    static inline int roadBlockCount = 1;  // never reset: names keep counting across runs
    static void resetStatics() { roadBlockCount = 1; }

    Ref<GameObject> otherRoadBlock;
    float BlockDistance = 0;  // along the partner's own forward axis, world units
    bool justOnce = false;

    static void describe(Describe<RoadGenerator>& d);

    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(Collider& other) override;
    void cancelDestroy(const void* sender, const EventArgs& e);
    void SwitchRoadBlocks();
};

}  // namespace nitro
