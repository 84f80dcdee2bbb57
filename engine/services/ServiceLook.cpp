/*
 * Assembles screens, texts and buttons from the general UI builders. A caller makes a root with
 * screen(), hangs pieces under it and later hands that root to close(). Sizes inside a button
 * derive from its height, so buttons of different sizes keep the same proportions.
 */
#include "services/ServiceLook.h"

#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "ui/UiBuilder.h"
#include "ui/UiButton.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

namespace nitro::look {

GameObject& screen(Scene& scene, const std::string& name, int sortingOrder, bool modal) {
    GameObject& root = makeUiCanvas(scene, name, sortingOrder, modal);
    scene.dontDestroyOnLoad(root);
    return root;
}

UiText& text(GameObject& parent, const std::string& name, const std::string& s, float size,
             Color color, bool bold, UiAnchor anchor, Vec2 position, Vec2 boxSize) {
    GameObject& o = makeUiElement(parent, name, anchor, position, boxSize);
    UiText& t = addUiText(o, s, size, color);
    t.bold = bold;
    return t;
}

GameObject& button(GameObject& parent, const std::string& name, const std::string& label,
                   Color fill, Color labelColor, UiAnchor anchor, Vec2 position, Vec2 size,
                   std::function<void()> onClick) {
    GameObject& b = makeUiElement(parent, name, anchor, position, size);
    // The rounding follows the height: a button 80 high passes 40.
    addUiImage(b, fill, UiShape::Rounded, size.y * 0.5f);
    // The label stretches with its parent, and its font size follows the height too: 100 high
    // gives 42.
    UiText& t =
        text(b, "Label", label, size.y * 0.42f, labelColor, true, UiAnchor::Stretch, {}, {-24, 0});
    t.wrap = false;
    addUiButton(b, std::move(onClick));
    return b;
}

void close(GameObject& screen) {
    // Without this the screen would stay active until the deferred destroy takes effect.
    screen.setActive(false);
    destroy(screen);
}

}  // namespace nitro::look
