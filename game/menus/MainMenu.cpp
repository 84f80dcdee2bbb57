/*
 * Runs the main menu: a press changes a button's look, and a release over a button opens another
 * screen, a web page or quits. Both find the button by a ray and the name of the object hit. The
 * flag isDrag, set by interface events, links the two inputs: a release that ends a drag triggers
 * nothing.
 */
#include "game/menus/MainMenu.h"

#include "core/Log.h"
#include "game/core/ButtonLook.h"
#include "game/core/ScreenRay.h"
#include "game/hud/SoundController.h"
#include "game/services/Utilities.h"
#include "game/template/AppInfo.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "services/Application.h"

namespace nitro {

void MainMenu::describe(Describe<MainMenu>& d) {
    d.field("uiCamera", &MainMenu::uiCamera)
        .field("menuButtonRenders", &MainMenu::menuButtonRenders)
        .field("buttonTexture", &MainMenu::buttonTexture)
        .field("storeObject", &MainMenu::storeObject)
        .field("BIKESelection", &MainMenu::BIKESelection)
        .field("FreeCoins", &MainMenu::FreeCoins);
}

void MainMenu::update() {
    if (Input::getMouseButtonDown(0)) MouseDown(Input::mousePosition());
    if (Input::getMouseButtonUp(0)) MouseUp(Input::mousePosition());
    if (Input::getKeyUp(Key::Escape)) Application::quit(0);
}

// Holds the state of the latest event only; MouseUp reads it at the release.
void MainMenu::onInterfaceEvent(const InterfaceEvent& e) { isDrag = e.isDrag(); }

void MainMenu::MouseDown(Vec3 position) {
    GameObject* h = ScreenRay::hit(uiCamera.get(), position, 500);
    hit = h;
    if (!h) return;
    if (SoundController::Static) SoundController::Static->PlayClickSound();
    // Positions match menuButtonRenders, so "RateUs" changes renderer 3. "plus" has no entry and
    // works without a pressed look.
    static const char* names[5] = {"Play", "Store", "more", "RateUs", "Quit"};
    for (size_t i = 0; i < 5; ++i)
        if (h->name() == names[i] && i < menuButtonRenders.size())
            ButtonLook::set(menuButtonRenders[i], buttonTexture, 1);
}

void MainMenu::MouseUp(Vec3 position) {
    // Every release restores the looks, also one that ends a drag: sliding off a pressed
    // button is a drag here, and it must not leave that button looking pressed.
    for (auto& r : menuButtonRenders) ButtonLook::set(r, buttonTexture, 0);
    // Leaves before the ray, so hit still holds the object from the press.
    if (isDrag) return;
    GameObject* h = ScreenRay::hit(uiCamera.get(), position, 500);
    hit = h;
    if (!h) return;
    const std::string& n = h->name();
    if (n == "Play") {
        // Play does not start a run directly: it opens the bike choice and hides this menu. The
        // menu is hidden even if that reference is unset, and the same holds for the store and
        // free coins.
        if (BIKESelection) BIKESelection->setActive(true);
        gameObject().setActive(false);
    } else if (n == "Store") {
        if (storeObject) storeObject->setActive(true);
        gameObject().setActive(false);
    } else if (n == "plus") {
        if (FreeCoins) FreeCoins->setActive(true);
        gameObject().setActive(false);
    } else if (n == "more") {
        Tolvo::Utilities::ShowMoreGames();
    } else if (n == "RateUs") {
        // This game's page in the store, from the app's identity.
        if (Tolvo::AppInfo* info = Tolvo::AppInfo::Instance())
            Application::openUrl(info->PLAYSTORE_SHARE_LINK);
        else
            Log::warning("rate us: no app info in this scene");
    } else if (n == "Quit") {
        Application::quit(0);
    }
}

}  // namespace nitro
