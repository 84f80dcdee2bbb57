/*
 * Registers a canvas with the UiSystem while it is enabled and works out its pixels per unit. The
 * destructor removes it too if `system_` is still set, so the system is not left pointing at a
 * dead canvas.
 */
#include "ui/UiCanvas.h"

#include <algorithm>

#include "scene/Describe.h"
#include "ui/UiSystem.h"

namespace nitro {

void UiCanvas::describe(Describe<UiCanvas>& d) {
    d.field("referenceSize", &UiCanvas::referenceSize)
        .field("scaleMode", &UiCanvas::scaleMode)
        .field("sortingOrder", &UiCanvas::sortingOrder)
        .field("modal", &UiCanvas::modal)
        .field("backButton", &UiCanvas::backButton);
}

UiCanvas::~UiCanvas() {
    if (system_) system_->removeCanvas(*this);
}

// With reference 640 x 1136 on a 1280 x 1704 screen, sx is 2 and sy is 1.5: MatchWidth gives 2,
// the other modes 1.5. A reference side of zero or less counts as scale 1, and the final floor
// keeps the result above zero.
float UiCanvas::scaleFor(int w, int h) const {
    float sx = referenceSize.x > 0 ? w / referenceSize.x : 1.0f;
    float sy = referenceSize.y > 0 ? h / referenceSize.y : 1.0f;
    float s = scaleMode == UiScaleMode::MatchHeight  ? sy
              : scaleMode == UiScaleMode::MatchWidth ? sx
                                                     : std::min(sx, sy);
    return std::max(s, 1e-4f);
}

void UiCanvas::onEnable() {
    if (UiSystem* ui = UiSystem::find()) ui->addCanvas(*this);
}

void UiCanvas::onDisable() {
    if (system_) system_->removeCanvas(*this);
}

}  // namespace nitro
