#include "game/powers/GhostIndicator.h"

#include "core/Text.h"
#include "game/core/SettingsKeys.h"
#include "render/TextMesh.h"
#include "scene/Describe.h"
#include "scene/Time.h"
#include "settings/Settings.h"

namespace nitro {

void GhostIndicator::describe(Describe<GhostIndicator>& d) {
    d.field("isGhostOn", &GhostIndicator::isGhostOn)
        .field("countDown", &GhostIndicator::countDown)
        .method("StartTimer", &GhostIndicator::StartTimer);
}

void GhostIndicator::resetStatics() {
    GhostCount = 0;
    Static = nullptr;
    startTime = 0;
    countDownTime = 10;
    elapsedTime = 0;
}

// Once per scene, not at every activation: the panel hides and shows the display around a
// pause, and that must not reload the run's value.
void GhostIndicator::awake() {
    GhostCount = static_cast<float>(Settings::getInt(keys::kGhostCount, 0));
    Static = this;
    refreshDisplay();
}

void GhostIndicator::StartTimer() { startTime = Time::time(); }

void GhostIndicator::update() {
    if (!isGhostOn) return;
    elapsedTime = countDownTime - (Time::time() - startTime);
    GhostCount = std::clamp(elapsedTime, 0.0f, 100.0f);
    refreshDisplay();
}

void GhostIndicator::refreshDisplay() {
    if (GhostCount <= 1) {
        isGhostOn = false;
        GhostCount = 0;
    }
    if (countDown) countDown->setText(padLeft(std::to_string(roundHalfEven(GhostCount)), 3));
}

}  // namespace nitro
