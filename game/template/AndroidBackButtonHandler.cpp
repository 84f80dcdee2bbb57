#include "game/template/AndroidBackButtonHandler.h"

#include "input/Input.h"
#include "scene/Describe.h"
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
    alert->completed().subscribe([](int button) {
        if (button == 0) Application::quit(0);
    });
}

}  // namespace Tolvo
