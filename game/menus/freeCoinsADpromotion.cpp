/*
 * Shows the free-coins offer and leaves it when the pointer is released over one of two back
 * buttons. The offer is a separate object, freecoins, so it is switched on in onEnable and off
 * again on leaving.
 */
#include "game/menus/freeCoinsADpromotion.h"

#include "core/Log.h"
#include "game/core/ScreenRay.h"
#include "game/hud/SoundController.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"

namespace nitro {

void freeCoinsADpromotion::describe(Describe<freeCoinsADpromotion>& d) {
    d.field("freecoins", &freeCoinsADpromotion::freecoins)
        .field("BIKESelectionMenu", &freeCoinsADpromotion::BIKESelectionMenu)
        .field("mainmenu", &freeCoinsADpromotion::mainmenu)
        .field("uiCamera", &freeCoinsADpromotion::uiCamera);
}

void freeCoinsADpromotion::onEnable() {
    if (freecoins) freecoins->setActive(true);
}

void freeCoinsADpromotion::update() {
    if (Input::getMouseButtonUp(0)) MouseUp(Input::mousePosition());
}

void freeCoinsADpromotion::MouseUp(Vec3 position) {
    GameObject* h = ScreenRay::hit(uiCamera.get(), position, 500);
    if (!h) return;
    if (SoundController::Static) SoundController::Static->PlayClickSound();
    Log::info(gameObject().name() + "    " + h->name());
    const std::string& n = h->name();
    GameObject* next = n == "BACK"    ? BIKESelectionMenu.get()
                       : n == "BACK1" ? mainmenu.get()
                                      : nullptr;
    // A null next can mean an unknown button or an unset reference. Testing the name keeps them
    // apart: "BACK" without a garage reference still closes this screen, while other hits change
    // nothing.
    if (n != "BACK" && n != "BACK1") return;
    if (next) next->setActive(true);
    gameObject().setActive(false);
    if (freecoins) freecoins->setActive(false);
}

}  // namespace nitro
