#include "game/template/AndroidBackButtonHandler.h"

#include "input/Input.h"
#include "scene/Describe.h"
#include "scene/Time.h"
#include "services/Application.h"
#include "services/NativeUI.h"

namespace Tolvo {

using namespace nitro;

void AndroidBackButtonHandler::describe(Describe<AndroidBackButtonHandler>& d) {
    d.field("title", &AndroidBackButtonHandler::title)
        .field("message", &AndroidBackButtonHandler::message)
        .field("yesButton", &AndroidBackButtonHandler::yesButton)
        .field("noButton", &AndroidBackButtonHandler::noButton);
}

void AndroidBackButtonHandler::update() {
    if (!Input::getKeyUp(Key::Escape)) return;
    auto alert = NativeUI::showTwoButtonAlert(title, message, yesButton, noButton);
    if (!alert) return;
    // The game holds still while the player is asked, as it would behind a phone's own
    // alert: a ride must not go on into traffic under the prompt. "No" gives back the time
    // scale it had (0 again if the pause menu was up).
    const float heldScale = Time::timeScale();
    Time::setTimeScale(0);
    alert->completed().subscribe([heldScale](int button) {
        if (button == 0)
            Application::quit(0);
        else
            Time::setTimeScale(heldScale);
    });
}

}  // namespace Tolvo
