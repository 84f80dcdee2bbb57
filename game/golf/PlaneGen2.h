#pragma once
// The generator of the ground tagged "Ground2", whose first chunk is the first one played: it
// starts with a flat platform `startPointSize` long (from a to b) with the ball on its middle.
// All its chunks start at a (half the width left of its object).

#include "core/Event.h"
#include "game/golf/PlaneGen.h"

namespace nitro {

class PlaneGen1;

class PlaneGen2 : public PlaneGen {
  public:
    // Raised when the ball left the screen sideways and is being put back.
    static inline Event<> ResetPositionPlayer;
    static void resetStatics() { ResetPositionPlayer.clear(); }

    Ref<GameObject> ground1;
    Ref<PlaneGen1> g1;
    Vec3 b;  // the far end of the start platform

    static void describe(Describe<PlaneGen2>& d);

    int number() const override { return 2; }
    PlaneGen* other() const override;

  protected:
    Style style(bool first) const override;
    float handOverShift() const override { return -0.5f; }
    void raiseResetPositionPlayer() override { ResetPositionPlayer.raise(); }
    void setUp(Vec3 origin) override;
};

}  // namespace nitro
