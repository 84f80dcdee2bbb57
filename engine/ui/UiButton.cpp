#include "ui/UiButton.h"

#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "ui/UiImage.h"

namespace nitro {

void UiButton::describe(Describe<UiButton>& d) {
    d.field("target", &UiButton::target)
        .field("method", &UiButton::method)
        .field("interactable", &UiButton::interactable)
        .field("pressedColor", &UiButton::pressedColor)
        .method("click", &UiButton::click);
}

void UiButton::click() {
    if (!interactable) return;
    // Keep the handler alive while it runs: it may close (and so destroy) this very button.
    if (onClick) {
        auto handler = onClick;
        runHook(*this, "onClick", handler);
    }
    if (target && !method.empty()) {
        GameObject* t = target.get();
        runHook(*this, "onClick", [&] { t->sendMessage(method); });
    }
}

void UiButton::setHeld(bool held) {
    held_ = held;
    if (UiImage* image = getComponent<UiImage>())
        image->setTint(held ? pressedColor : Color::white());
}

void UiButton::onDisable() { setHeld(false); }

}  // namespace nitro
