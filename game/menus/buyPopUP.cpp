/*
 * Asks for confirmation of a bike purchase and acts when the pointer is released over an answer.
 * "YES" marks the bike at BIKESelection::BIKEIndex as owned and charges BIKECost through the
 * wallet; both answers then bring back the garage and hide the popup.
 */
#include "game/menus/buyPopUP.h"

#include "core/Log.h"
#include "core/Text.h"
#include "game/core/ScreenRay.h"
#include "game/core/SettingsKeys.h"
#include "game/hud/SoundController.h"
#include "game/menus/BIKESelection.h"
#include "game/menus/TotalCoins.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "render/TextMesh.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "settings/Settings.h"

namespace nitro {

void buyPopUP::describe(Describe<buyPopUP>& d) {
    d.field("costText", &buyPopUP::costText)
        .field("BIKESelectionMenu", &buyPopUP::BIKESelectionMenu)
        .field("uiCamera", &buyPopUP::uiCamera);
}

void buyPopUP::onEnable() {
    // The price is read only on activation, so BIKECost has to be set before the popup is shown.
    if (costText) costText->setText(" " + std::to_string(BIKECost));
}

void buyPopUP::update() {
    if (Input::getMouseButtonUp(0)) MouseUp(Input::mousePosition());
}

void buyPopUP::MouseUp(Vec3 position) {
    GameObject* h = ScreenRay::hit(uiCamera.get(), position, 500);
    if (!h) return;
    Log::info(name() + "    " + h->name());
    const std::string& n = h->name();
    if (n == "YES") {
        Settings::setInt(keys::bikePurchased(BIKESelection::BIKEIndex), 1);
        Log::info(std::to_string(BIKESelection::BIKEIndex));
        if (TotalCoins::staticInstance) TotalCoins::staticInstance->deductCoins(BIKECost);
    }
    // A hit on some other object is only logged and leaves the popup open.
    if (n == "YES" || n == "NO") {
        // The popup's answers click like every other menu button.
        if (SoundController::Static) SoundController::Static->PlayClickSound();
        if (BIKESelectionMenu) BIKESelectionMenu->setActive(true);
        gameObject().setActive(false);
    }
}

}  // namespace nitro
