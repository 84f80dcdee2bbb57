#pragma once
// Native alerts' scripted twin for tests: it shows nothing, remembers every alert, and answers
// the open ones when the test says so (the answer follows between frames).

#include <memory>
#include <string>
#include <vector>

#include "services/NativeUI.h"

namespace nitro {

class ScriptedNativeUI final : public NativeUIProvider {
  public:
    struct Shown {
        std::string title, message;
        std::vector<std::string> buttons;
        std::shared_ptr<AlertPopup> popup;
    };
    std::vector<Shown> shown;

    std::shared_ptr<AlertPopup> alert(const std::string& title, const std::string& message,
                                      const std::vector<std::string>& buttons) override;
    // Chooses button `index` on the newest alert not answered yet; false if there is none.
    bool answer(int index);
};

}  // namespace nitro
