/*
 * Records each alert with its popup and lets a test answer them later, newest first, through
 * ServiceQueue.
 */
#include "services/ScriptedNativeUI.h"

#include "services/ServiceQueue.h"

namespace nitro {

std::shared_ptr<AlertPopup> ScriptedNativeUI::alert(const std::string& title,
                                                    const std::string& message,
                                                    const std::vector<std::string>& buttons) {
    auto popup = std::make_shared<AlertPopup>();
    shown.push_back({title, message, buttons, popup});
    return popup;
}

bool ScriptedNativeUI::answer(int index) {
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (it->popup && !it->popup->answered()) {
            auto popup = it->popup;
            // Dropping the popup now, before the queued answer runs, makes a second call pick the
            // next older alert. The entry's texts stay in shown.
            it->popup = nullptr;
            ServiceQueue::post([popup, index] { popup->answer(index); });
            return true;
        }
    return false;
}

}  // namespace nitro
