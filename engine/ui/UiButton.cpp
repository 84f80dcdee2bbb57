/*
 * Carries out a button's click and keeps its held look. A click runs the code handler first, then
 * gathers the data-bound calls into one list and sends them in order, each through runHook. The
 * held state is separate: it only tints the image and never triggers a click.
 */
#include "ui/UiButton.h"

#include "core/Log.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "ui/UiImage.h"

namespace nitro {

void UiCall::describe(Describe<UiCall>& d) {
    d.field("target", &UiCall::target)
        .field("method", &UiCall::method)
        .field("argument", &UiCall::argument);
}

void UiButton::describe(Describe<UiButton>& d) {
    d.field("target", &UiButton::target)
        .field("method", &UiButton::method)
        .field("calls", &UiButton::calls)
        .field("interactable", &UiButton::interactable)
        .field("pressedColor", &UiButton::pressedColor)
        .method("click", &UiButton::click);
}

void UiButton::click() {
    if (!interactable) return;
    // Copies: a handler may close (and so destroy) this very button.
    if (action) {
        auto handler = action;
        runHook(*this, "onClick", handler);
    }
    std::vector<UiCall> now;
    // The short form goes in even when just one half is set, so an incomplete binding reaches the
    // warning below instead of being dropped silently.
    if (target || !method.empty()) now.push_back({target, method, nullptr});
    now.insert(now.end(), calls.begin(), calls.end());
    for (const UiCall& c : now) {
        // The target is looked up as its turn comes, since an earlier call may have destroyed it.
        // A bad entry is skipped and the rest still run.
        GameObject* target = c.target.get();
        if (!target || c.method.empty()) {
            Log::warning("button \"" + name() + "\": a call without a live target or method");
            continue;
        }
        MethodArg arg;
        if (c.argument) arg = c.argument.get();
        runHook(*this, "onClick", [&] { target->sendMessage(c.method, arg); });
    }
}

void UiButton::setHeld(bool held) {
    held_ = held;
    if (UiImage* image = getComponent<UiImage>())
        image->setTint(held ? pressedColor : Color::white());
}

// Drops the hold so a button disabled while pressed does not come back tinted.
void UiButton::onDisable() { setHeld(false); }

}  // namespace nitro
