#pragma once
// The generator of the ground tagged "Ground1". Its first chunk (a cup without walls, no wind,
// no marker, the ball elsewhere) lies out of view and is never played; it becomes current at
// the first hand-over. Its chunks start at its own origin (a = 0) and its mesh is marked as
// often rebuilt.

#include "core/Event.h"
#include "game/golf/PlaneGen.h"

namespace nitro {

class PlaneGen2;

class PlaneGen1 : public PlaneGen {
  public:
    // Raised when the ball left the screen sideways and is being put back.
    static inline Event<> ResetPositionPlayer;
    static void resetStatics() { ResetPositionPlayer.clear(); }

    Ref<GameObject> ground2;
    Ref<PlaneGen2> g2;

    static void describe(Describe<PlaneGen1>& d);

    int number() const override { return 1; }
    PlaneGen* other() const override;

  protected:
    Style style(bool first) const override;
    float handOverShift() const override { return 0.5f; }
    void raiseResetPositionPlayer() override { ResetPositionPlayer.raise(); }
    void setUp(Vec3 origin) override;
};

}  // namespace nitro
