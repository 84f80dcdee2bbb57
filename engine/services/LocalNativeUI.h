#pragma once
// Native alerts on this machine: the platform dialog (Dialog.h) over the game. Each alert is
// logged as it shows ("alert: TITLE: MESSAGE", the buttons added when there are two) and when
// it is answered ("alert answered: LABEL"). The back key chooses the last button.

#include "services/NativeUI.h"

namespace nitro {

class LocalNativeUI final : public NativeUIProvider {
  public:
    std::shared_ptr<AlertPopup> alert(const std::string& title, const std::string& message,
                                      const std::vector<std::string>& buttons) override;
};

}  // namespace nitro
