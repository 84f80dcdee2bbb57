/*
 * On each pointer release, casts a ray and compares the name of the object hit with a small table
 * of packs. A match calls that pack's purchase method on _controller; "BACK" swaps this screen for
 * storeMenu. A release that hits nothing is ignored.
 */
#include "game/menus/InappPurchases.h"

#include "core/Log.h"
#include "game/ads/TestScript.h"
#include "game/core/ScreenRay.h"
#include "game/hud/SoundController.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"

namespace nitro {

void InappPurchases::describe(Describe<InappPurchases>& d) {
    d.field("_controller", &InappPurchases::_controller)
        .field("storeMenu", &InappPurchases::storeMenu)
        .field("uiCamera", &InappPurchases::uiCamera);
}

void InappPurchases::update() {
    if (Input::getMouseButtonUp(0)) MouseUp(Input::mousePosition());
}

void InappPurchases::MouseUp(Vec3 position) {
    GameObject* h = ScreenRay::hit(uiCamera.get(), position, 500);
    if (!h) return;
    if (SoundController::Static) SoundController::Static->PlayClickSound();
    Log::info(gameObject().name() + "    " + h->name());
    const std::string& n = h->name();
    struct Pack {
        const char* button;
        const char* line;
        void (TestScript::*buy)();
    };
    // Each row joins a button name, a log line and the TestScript method to call, so another pack
    // needs only another row.
    static const Pack packs[] = {{"buy1", "Clicked on Buy 1", &TestScript::Purchased2K},
                                 {"buy2", "Clicked on Buy 2", &TestScript::Purchased10K},
                                 {"buy3", "Clicked on Buy 3", &TestScript::Purchased50K}};
    for (const Pack& p : packs)
        if (n == p.button) {
            Log::info(p.line);
            // Without a controller the click is logged as a warning and nothing is bought.
            if (TestScript* glue = _controller.get())
                (glue->*p.buy)();
            else
                Log::warning("coin packs: no purchase glue (_controller) in this scene");
            return;
        }
    if (n == "BACK") {
        // Without a storeMenu this screen still closes.
        if (storeMenu) storeMenu->setActive(true);
        gameObject().setActive(false);
    }
}

}  // namespace nitro
