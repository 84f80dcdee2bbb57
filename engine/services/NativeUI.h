#pragma once
// The phone's native alerts as game code sees them: a modal dialog with a title, a message and
// one or two buttons. The answer (the index of the button chosen, 0 for the first) comes
// through the returned alert's `completed` event, between frames.
//
//   auto alert = NativeUI::showTwoButtonAlert("Exit Game", "Are you sure?", "Yes", "No");
//   if (alert) alert->completed().subscribe([](int button) { if (button == 0) quit(); });
//
// The local provider (LocalNativeUI) draws the dialog over the game; scripts press its buttons:
// "AlertOK" for a one-button alert, "DialogYes" (index 0) and "DialogNo" (index 1) for two.

#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"

namespace nitro {

class AlertPopup {
  public:
    // Raised once, between frames, with the chosen button's index.
    Event<int>& completed() { return completed_; }
    // What the provider calls when the player chose (delivered between frames).
    void answer(int button);
    bool answered() const { return answered_; }

  private:
    Event<int> completed_;
    bool answered_ = false;
};

class NativeUIProvider {
  public:
    virtual ~NativeUIProvider() = default;
    // Shows an alert with 1 or 2 buttons; null if it cannot be shown.
    virtual std::shared_ptr<AlertPopup> alert(const std::string& title, const std::string& message,
                                              const std::vector<std::string>& buttons) = 0;
};

class NativeUI {
  public:
    static std::shared_ptr<AlertPopup> alert(const std::string& title, const std::string& message,
                                             const std::string& button = "OK");
    static std::shared_ptr<AlertPopup> showTwoButtonAlert(const std::string& title,
                                                          const std::string& message,
                                                          const std::string& button1,
                                                          const std::string& button2);

    static NativeUIProvider& provider();
    static void setProvider(std::shared_ptr<NativeUIProvider> provider);
    static void reset();
};

}  // namespace nitro
