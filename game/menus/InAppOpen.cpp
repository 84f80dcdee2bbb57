/*
 * Clears both panels before opening the requested one, so it does not matter which was showing.
 */
#include "game/menus/InAppOpen.h"

#include "scene/Describe.h"
#include "scene/GameObject.h"

namespace nitro {

void InAppOpen::describe(Describe<InAppOpen>& d) {
    d.field("_FreeCoinsPanel", &InAppOpen::FreeCoinsPanel)
        .field("_FreeCoinsPanel2", &InAppOpen::FreeCoinsPanel2)
        .method("OpenInApp", &InAppOpen::OpenInApp);
}

void InAppOpen::OpenInApp(GameObject* panel) {
    if (FreeCoinsPanel) FreeCoinsPanel->setActive(false);
    if (FreeCoinsPanel2) FreeCoinsPanel2->setActive(false);
    // Must come last, as the panel may be one of those just hidden. Null leaves both closed.
    if (panel) panel->setActive(true);
}

}  // namespace nitro
