/*
 * Resolves an object's name to a press point in two attempts, the interface first and the cameras
 * second. Both lookups may be absent, and failure then fills `why` and returns nothing. On success
 * `why` is left untouched, and a covered target still counts as success.
 */
#include "ui/PressPoint.h"

#include "core/Log.h"
#include "render/RenderSystem.h"
#include "scene/GameObject.h"
#include "ui/UiSystem.h"

namespace nitro {

std::optional<PressPoint> pressPointOf(const std::string& name, std::string& why, bool warn) {
    GameObject* target = GameObject::find(name);
    if (!target) {
        why = "no active object named \"" + name + "\"";
        return std::nullopt;
    }
    if (UiSystem* ui = UiSystem::find()) {
        if (auto at = ui->screenPointOf(*target)) {
            // Something drawn over it (a dialog) takes the press instead.
            GameObject* hit = ui->hitTest(*at);
            // A hit on something below the target, such as a button's label, or on something the
            // target sits in is not a cover. Only an unrelated object is.
            bool covered = hit && !hit->transform().isChildOf(target->transform()) &&
                           !target->transform().isChildOf(hit->transform());
            if (covered && warn)
                Log::warning("script: a press on \"" + name + "\" lands on \"" + hit->name() +
                             "\"");
            return PressPoint{*at, nullptr, target, covered};
        }
    }
    RenderSystem* rs = RenderSystem::find();
    auto at = rs ? rs->screenPointOf(*target) : std::nullopt;
    if (!at) {
        why = "no camera shows the object named \"" + name + "\"";
        return std::nullopt;
    }
    UiSystem* ui = UiSystem::find();
    // For an object seen by a camera, whatever interface lies over the point covers it, so no
    // hierarchy test is needed.
    bool covered = ui && ui->isOverInterface(at->screen);
    if (covered && warn)
        Log::warning("script: a press on \"" + name + "\" lands on the interface over it");
    return PressPoint{at->screen, at->camera, target, covered};
}

}  // namespace nitro
