#pragma once
// The phone's back key as an exit confirmation: when the back key (Escape) is released it
// shows the native two-button alert and holds the game's time while it is up; choosing the
// first button (yes) ends the application, the other closes the alert and the game goes on.

#include <string>

#include "scene/Component.h"

namespace nitro {
template <class T>
class Describe;
}

namespace Tolvo {

class AndroidBackButtonHandler : public nitro::Behaviour {
  public:
    std::string title = "Exit Game";
    std::string message = "Are you sure you want to exit?";
    std::string yesButton = "Yes";
    std::string noButton = "No";

    static void describe(nitro::Describe<AndroidBackButtonHandler>& d);

    void update() override;
};

}  // namespace Tolvo
