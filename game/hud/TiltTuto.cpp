/*
 * Shows the tilt hint for the first three times, counted in the settings, and ties the start of
 * the run to the hint going away: being disabled or destroyed leads to startRun.
 */
#include "game/hud/TiltTuto.h"

#include "game/core/GamePlayController.h"
#include "game/core/SettingsKeys.h"
#include "scene/Describe.h"
#include "scene/Engine.h"
#include "services/Application.h"
#include "settings/Settings.h"
#include "tween/Tween.h"

namespace nitro {

void TiltTuto::describe(Describe<TiltTuto>& d) {
    d.field("description", &TiltTuto::description).field("controller", &TiltTuto::controller);
}

void TiltTuto::onEnable() {
    if (Application::isWebBuild()) gameObject().setActive(false);
    int shown = Settings::getInt(keys::kTiltPlayTimes, 0);
    // Stored counts 0, 1 and 2 show the hint; the third showing stores 3, and from then on the
    // object is destroyed.
    if (shown < 3) {
        transform().setLocalScale({1, 1, 1});
        Settings::setInt(keys::kTiltPlayTimes, shown + 1);
    } else {
        destroy(gameObject());
    }
    if (description) {
        // Saved before the scale is zeroed, as start() grows the description back to it.
        originalScale = description->transform().localScale();
        description->transform().setLocalScale({0, 0, 0});
    }
}

void TiltTuto::start() {
    // The object may already be marked for destruction by onEnable; it then needs no timer or
    // tween.
    if (gameObject().isDestroyRequested()) return;
    destroy(gameObject(), 3);
    if (description)
        Tween::scaleTo(*description, originalScale,
                       {.time = 0.5f, .delay = 1.0f, .ease = EaseType::EaseOutQuad});
}

// Both onDisable and onDestroy come here, so the flag keeps the controller from being started
// twice.
void TiltTuto::startRun() {
    if (runStarted_) return;
    runStarted_ = true;
    if (controller) controller->OnGameStart();
}

void TiltTuto::onDisable() { startRun(); }
void TiltTuto::onDestroy() { startRun(); }

}  // namespace nitro
