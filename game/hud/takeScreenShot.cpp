/*
 * Sets a 640 by 1136 resolution, saves a PNG and advances a stored counter that numbers the next
 * one.
 */
#include "game/hud/takeScreenShot.h"

#include "core/Text.h"
#include "game/core/SettingsKeys.h"
#include "input/Input.h"
#include "render/Screen.h"
#include "scene/Describe.h"
#include "settings/Settings.h"

namespace nitro {

void takeScreenShot::describe(Describe<takeScreenShot>&) {}

void takeScreenShot::update() {
    if (!Input::getKeyDown(Key::G)) return;
    Screen::setResolution(640, 1136, false);
    resolution = str(Screen::width(), "X", Screen::height());
    const int number = Settings::getInt(keys::kScreenshotNumber, 0);
    Screen::captureScreenshot(str("ScreenShot-", resolution, "-", number, ".png"));
    // With 3 stored, this capture is named with 3 and the next with 4.
    Settings::setInt(keys::kScreenshotNumber, number + 1);
}

}  // namespace nitro
