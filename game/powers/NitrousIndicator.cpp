/*
 * Holds the nitrous stock for the run in a static count that other code, such as CloseCall, raises
 * directly before calling UpdateNitrousDisplay. While isNitrousOn is set, update burns the stock
 * and applies the speed factor. UpdateNitrousDisplay does more than draw: it also ends the boost
 * when the stock runs out.
 */
#include "game/powers/NitrousIndicator.h"

#include "core/Text.h"
#include "game/bike/playerBIKEControl.h"
#include "game/core/SettingsKeys.h"
#include "render/TextMesh.h"
#include "scene/Describe.h"
#include "scene/Engine.h"
#include "settings/Settings.h"
#include "tween/Tween.h"

namespace nitro {

void NitrousIndicator::describe(Describe<NitrousIndicator>& d) {
    d.field("isNitrousOn", &NitrousIndicator::isNitrousOn)
        .field("nitrousDecrementSpeed", &NitrousIndicator::nitrousDecrementSpeed)
        .field("countDown", &NitrousIndicator::countDown)
        .field("scaler", &NitrousIndicator::scaler)
        .method("UpdateNitrousDisplay", &NitrousIndicator::UpdateNitrousDisplay)
        .method("ChangeTextValue", &NitrousIndicator::ChangeTextValue)
        .method("timerDone", &NitrousIndicator::timerDone);
}

void NitrousIndicator::resetStatics() {
    NitrousCount = 0;
    Static = nullptr;
}

// Once per scene, not at every activation: the panel hides and shows the display around a
// pause, and that must not reload the run's value.
void NitrousIndicator::awake() {
    NitrousCount = static_cast<float>(Settings::getInt(keys::kNitrousCount, 0));
    // A recovery value, when stored, takes precedence over the normal stock read just above.
    if (Settings::hasKey(keys::kNitrousCountRecovery))
        NitrousCount = static_cast<float>(Settings::getInt(keys::kNitrousCountRecovery));
    Static = this;
    UpdateNitrousDisplay();
}

void NitrousIndicator::update() {
    if (!isNitrousOn) return;
    playerBIKEControl::isDoubleSpeed = 1.8f;
    // Scaled by frame time, so the burn does not depend on frame rate: at the default 10 units per
    // second, a stock of 100 reaches the cut-off of 1 after about 9.9 seconds.
    NitrousCount -= nitrousDecrementSpeed * Time::deltaTime();
    NitrousCount = std::clamp(NitrousCount, 0.0f, 100.0f);
    UpdateNitrousDisplay();
}

void NitrousIndicator::UpdateNitrousDisplay() {
    // The boost ends at 1, not at 0, and the speed factor returns to 1 here, after update has set
    // it to 1.8 in the same frame.
    if (NitrousCount <= 1) {
        isNitrousOn = false;
        playerBIKEControl::isDoubleSpeed = 1;
    }
    if (countDown) countDown->setText(padLeft(std::to_string(roundHalfEven(NitrousCount)), 3));
}

// Shows a given number without padding and leaves NitrousCount alone; the next
// UpdateNitrousDisplay overwrites it.
void NitrousIndicator::ChangeTextValue(float countNumber) {
    if (countDown) countDown->setText(std::to_string(roundHalfEven(countNumber)));
}

void NitrousIndicator::timerDone() {
    if (scaler) Tween::rotateTo(*scaler, Vec3{0, 0, 180}, {.time = 0.3f});
    Tween::moveTo(gameObject(), Vec3{-20, 0, 0},
                  {.time = 1.0f, .delay = 0.0f, .ease = EaseType::EaseInOutBack});
}

void NitrousIndicator::destroyTimer(const void*, const EventArgs&) { destroy(gameObject()); }

}  // namespace nitro
