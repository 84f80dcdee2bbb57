#pragma once
// The slide-in of menu panels and messages: on every activation the object slides into place,
// and may hide itself 1.5 s after arriving.

#include "core/Math.h"
#include "scene/Component.h"

namespace nitro {

template <class T>
class Describe;

class tweens : public Behaviour {
  public:
    enum class Tweenbuttons : int {
        inGameEndScroller = 0,
        slideToLeftSide = 1,
        slideToRightSide = 2,
        bringToTop = 3,
        bringToDown = 4
    };
    Tweenbuttons buttonTween = Tweenbuttons::inGameEndScroller;
    Vec3 startPos{};
    bool canDisableOnComplete = false;

    static void describe(Describe<tweens>& d);
    void onEnable() override;
    void onDisable() override;
    void tweenComplete();
    void lateDisable();
};

}  // namespace nitro
