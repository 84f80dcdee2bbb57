#pragma once
// A coin on the road: enlarges its pick-up volume while the magnet is on, flies into the bike
// once touched, credits a little nitrous on arrival, and vanishes at the run's end.

#include "core/Event.h"
#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class BoxCollider;
template <class T>
class Describe;

class coinControl : public Behaviour {
  public:
    static inline bool isONMagetPower = false;
    static void resetStatics() { isONMagetPower = false; }

    Ref<Transform> thisTrans;
    Ref<BoxCollider> box;
    Vec3 originalScale{};
    bool moveToPlayer = false;

    static void describe(Describe<coinControl>& d);

    void onEnable() override;
    void keepReady() override;
    void onDisable() override;
    void update() override;

    void onMagenetPower(const void* sender, const EventArgs& e);
    void offMagenetPower(const void* sender, const EventArgs& e);
    void resetSize();
    void onGameEnd(const void* sender, const EventArgs& e);
};

}  // namespace nitro
