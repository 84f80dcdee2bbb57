#pragma once
// The tilt hint at the start of a player's first three runs. Its going away starts the run.

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class GamePlayController;
template <class T>
class Describe;

class TiltTuto : public Behaviour {
  public:
    Ref<GameObject> description;
    Vec3 originalScale{1, 1, 1};
    Ref<GamePlayController> controller;

    static void describe(Describe<TiltTuto>& d);
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void startRun();
    bool runStarted_ = false;
};

}  // namespace nitro
