/*
 * Fades in the logo while a two-second timer runs towards loading the main menu. A held pointer
 * takes the same path early, and Escape quits.
 */
#include "game/menus/SpalshScreen.h"

#include "game/core/SettingsKeys.h"
#include "input/Input.h"
#include "render/Screen.h"
#include "scene/Describe.h"
#include "scene/Engine.h"
#include "services/Application.h"
#include "settings/Settings.h"
#include "tween/Tween.h"

namespace nitro {

void SpalshScreen::describe(Describe<SpalshScreen>& d) {
    d.field("logo", &SpalshScreen::logo).method("loadMenuLevel", &SpalshScreen::loadMenuLevel);
}

void SpalshScreen::start() {
    // The string is the name under which describe registers the method, so the two must change
    // together.
    invoke("loadMenuLevel", 2);
    Settings::setInt(keys::kScoreCollector, 1);
    if (logo) Tween::fadeTo(*logo, 1.0f, {.time = 1.0f});
    Application::setSleepTimeout(SleepTimeout::kNeverSleep);
    Screen::setSleepTimeout(Screen::kNeverSleep);
}

void SpalshScreen::update() {
    if (Input::getMouseButton(0)) loadMenuLevel();
    if (Input::getKey(Key::Escape)) Application::quit(0);
}

void SpalshScreen::loadMenuLevel() { SceneManager::loadScene("MainMenu"); }

}  // namespace nitro
