/*
 * Gives game code one entry point for alerts and passes each to the provider held in a
 * ProviderSlot. Both calls reduce to the same provider method with a list of one or two labels,
 * and a null result is passed straight back.
 */
#include "services/NativeUI.h"

#include "services/LocalNativeUI.h"
#include "services/ProviderSlot.h"
#include "services/ServiceQueue.h"

namespace nitro {

namespace {
ProviderSlot<NativeUIProvider>& slot() {
    // The lambda runs at the first get(), and again at the first one after a reset.
    static ProviderSlot<NativeUIProvider> s([] { return std::make_shared<LocalNativeUI>(); });
    return s;
}
}  // namespace

void AlertPopup::answer(int button) {
    // The flag is set before raising, so a subscriber that calls answer again can't trigger a
    // second event.
    if (answered_) return;
    answered_ = true;
    completed_.raise(button);
}

std::shared_ptr<AlertPopup> NativeUI::alert(const std::string& title, const std::string& message,
                                            const std::string& button) {
    return provider().alert(title, message, {button});
}

std::shared_ptr<AlertPopup> NativeUI::showTwoButtonAlert(const std::string& title,
                                                         const std::string& message,
                                                         const std::string& button1,
                                                         const std::string& button2) {
    return provider().alert(title, message, {button1, button2});
}

NativeUIProvider& NativeUI::provider() { return slot().get(); }
void NativeUI::setProvider(std::shared_ptr<NativeUIProvider> p) { slot().set(std::move(p)); }
void NativeUI::reset() { slot().reset(); }

}  // namespace nitro
