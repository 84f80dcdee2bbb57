/*
 * Takes the local position at activation as the resting place; the four slide cases displace the
 * object first and tween it back there, while inGameEndScroller runs from where it stands to local
 * zero. Completion is wired by name: the tween calls tweenComplete, which may schedule
 * lateDisable, so these strings must match the names in describe.
 */
#include "game/world/tweens.h"

#include "game/hud/SoundController.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "tween/Tween.h"

namespace nitro {

void tweens::describe(Describe<tweens>& d) {
    d.field("buttonTween", &tweens::buttonTween)
        .field("canDisableOnComplete", &tweens::canDisableOnComplete)
        .method("tweenComplete", &tweens::tweenComplete)
        .method("lateDisable", &tweens::lateDisable);
}

void tweens::onEnable() {
    // Must be read before the switch displaces the object, since it serves as the tween's target
    // and as the position restored later.
    startPos = transform().localPosition();
    bool moves = true;
    Vec3 target = startPos;
    switch (buttonTween) {
        case Tweenbuttons::inGameEndScroller:
            target = Vec3::zero();
            break;
        case Tweenbuttons::slideToLeftSide:
            transform().translate({-20, 0, 0}, Space::Self);
            break;
        case Tweenbuttons::slideToRightSide:
            transform().translate({20, 0, 0}, Space::Self);
            break;
        case Tweenbuttons::bringToTop:
            transform().translate({0, 40, 0}, Space::Self);
            break;
        case Tweenbuttons::bringToDown:
            transform().translate({0, -40, 0}, Space::Self);
            break;
        default:
            moves = false;
            break;
    }
    if (moves)
        Tween::moveTo(gameObject(), target,
                      {.time = 1.0f,
                       .ease = EaseType::EaseInOutBack,
                       .isLocal = true,
                       .onComplete = "tweenComplete"});
    if (SoundController::Static) SoundController::Static->PlaySlider();
}

void tweens::tweenComplete() {
    if (canDisableOnComplete) invoke("lateDisable", 1.5f);
}

void tweens::lateDisable() {
    transform().setLocalPosition(startPos);
    gameObject().setActive(false);
}

// Also covers a slide cut short, so that the next onEnable does not record a half-way position as
// startPos.
void tweens::onDisable() { transform().setLocalPosition(startPos); }

}  // namespace nitro
