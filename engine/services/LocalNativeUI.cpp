/*
 * Turns an alert into a DialogSpec whose button callbacks answer an AlertPopup shared with the
 * caller. The popup is returned only once the dialog has opened. A press queues the answer through
 * ServiceQueue instead of raising it inside the button's callback, and null tells the caller that
 * nothing was shown.
 */
#include "services/LocalNativeUI.h"

#include "core/Log.h"
#include "services/Dialog.h"
#include "services/ServiceQueue.h"

namespace nitro {

std::shared_ptr<AlertPopup> LocalNativeUI::alert(const std::string& title,
                                                 const std::string& message,
                                                 const std::vector<std::string>& buttons) {
    if (buttons.empty() || buttons.size() > 2) {
        Log::warning("alert: an alert has one or two buttons; \"" + title + "\" not shown");
        return nullptr;
    }
    auto popup = std::make_shared<AlertPopup>();
    DialogSpec request;
    request.name = "Alert";
    request.title = title;
    request.message = message;
    // Row 0 names a single button, row 1 a pair. With buttons {"Yes", "No"} the loop below adds
    // DialogNo (index 1) and then DialogYes (index 0), so front() further down is the last label
    // passed in.
    static const char* const kNames[2][2] = {{"AlertOK", ""}, {"DialogYes", "DialogNo"}};
    // The first button (index 0, "yes") stands on the right, as the phone places its
    // positive choice.
    for (size_t i = buttons.size(); i-- > 0;) {
        const std::string& label = buttons[i];
        int index = static_cast<int>(i);
        request.buttons.push_back(
            {kNames[buttons.size() - 1][i], label, i == 0, [popup, index, label] {
                 Log::info("alert answered: " + label);
                 ServiceQueue::post([popup, index] { popup->answer(index); });
             }});
    }
    request.backButton = request.buttons.front().name;
    if (!openDialog(std::move(request))) {
        Log::warning("alert: no running game to show \"" + title + "\"");
        return nullptr;
    }
    std::string line = "alert: " + title + ": " + message;
    if (buttons.size() == 2) line += " [" + buttons[0] + " / " + buttons[1] + "]";
    Log::info(line);
    return popup;
}

}  // namespace nitro
