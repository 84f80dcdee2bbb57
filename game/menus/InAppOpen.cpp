#include "game/menus/InAppOpen.h"

#include "scene/Describe.h"
#include "scene/GameObject.h"

namespace nitro {

void InAppOpen::describe(Describe<InAppOpen>& d) {
    d.field("_FreeCoinsPanel", &InAppOpen::_FreeCoinsPanel)
        .field("_FreeCoinsPanel2", &InAppOpen::_FreeCoinsPanel2)
        .method("OpenInApp", &InAppOpen::OpenInApp);
}

void InAppOpen::OpenInApp(GameObject* panel) {
    if (_FreeCoinsPanel) _FreeCoinsPanel->setActive(false);
    if (_FreeCoinsPanel2) _FreeCoinsPanel2->setActive(false);
    if (panel) panel->setActive(true);
}

}  // namespace nitro
