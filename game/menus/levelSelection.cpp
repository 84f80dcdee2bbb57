/*
 * Turns a hit on a level button into a scene name and a game mode. "BACK" leaves on the press,
 * while a level is chosen on the release by looking up the button's name in kLevels. The choice is
 * passed on through the static levelName and GamePlayController::_gamemode.
 */
#include "game/menus/levelSelection.h"

#include "game/core/GamePlayController.h"
#include "game/core/ScreenRay.h"
#include "game/hud/SoundController.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "tween/Tween.h"

namespace nitro {

void levelSelection::describe(Describe<levelSelection>& d) {
    d.field("uiCamera", &levelSelection::uiCamera)
        .field("BIKESelection", &levelSelection::BIKESelection)
        .field("LadingSpin", &levelSelection::LadingSpin);
}

void levelSelection::update() {
    if (Input::getMouseButtonDown(0)) MouseDown(Input::mousePosition());
    if (Input::getMouseButtonUp(0)) MouseUp(Input::mousePosition());
}

void levelSelection::MouseDown(Vec3 position) {
    GameObject* h = ScreenRay::hit(uiCamera.get(), position, 500);
    // Stored before the null test, so a miss clears the previous hit.
    hit = h;
    if (!h) return;
    if (SoundController::Static) SoundController::Static->PlayClickSound();
    const std::string& n = h->name();
    if (n == "BACK") {
        if (BIKESelection) BIKESelection->setActive(true);
        gameObject().setActive(false);
    } else if (n == "dayLight" || n == "Sunny") {
        Tween::punchScale(*h, Vec3{1, 1, 0}, {.time = 0.3f});
    }
}

namespace {
struct Level {
    const char* button;
    const char* scene;
    int mode;  // -1: leaves the environment as it was
};
// Button names are compared exactly, including case, with the names of the scene objects. The
// numbers are cast to GamePlayController::GameMode, so they must follow that enum's values.
const Level kLevels[] = {
    {"highway", "highWayGameplay", 0},
    {"city", "cityGameplay", 1},
    {"beachday", "BeachDay", 2},
    {"beachnight", "BeachNight", 3},
    {"Bridgevalley", "GreenVally", 4},
    {"Island", "Island", 5},
    {"Desert", "Desert", 6},
    {"Village", "Village", 7},
    {"UrbanCity", "UrbanGameplay", -1},
    {"NightCity", "NightGameplay", -1},
};
}  // namespace

void levelSelection::MouseUp(Vec3 position) {
    GameObject* h = ScreenRay::hit(uiCamera.get(), position, 500);
    hit = h;
    if (!h) return;
    const std::string& n = h->name();
    for (const Level& l : kLevels) {
        if (n != l.button) continue;
        // Set before LadingSpin is activated, because the loading screen reads it.
        levelName = l.scene;
        if (LadingSpin) LadingSpin->setActive(true);
        gameObject().setActive(false);
        // "Desert" sets mode 6; "UrbanCity" carries -1 and skips the cast, so the mode set earlier
        // stays in force.
        if (l.mode >= 0)
            GamePlayController::_gamemode = static_cast<GamePlayController::GameMode>(l.mode);
        return;
    }
    if (n == "BACK") Tween::punchScale(*h, Vec3{1, 1, 0}, {.time = 0.3f});
}

}  // namespace nitro
