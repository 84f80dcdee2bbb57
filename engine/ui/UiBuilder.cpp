/*
 * Assembles interface objects from components in code, each helper adding one piece and handing
 * back a reference so that calls can be nested. A canvas root comes first, then elements below it,
 * then the graphics and buttons put on those elements. The helpers only fill in fields; layout,
 * drawing and clicks happen later in the components.
 */
#include "ui/UiBuilder.h"

#include "scene/GameObject.h"
#include "scene/Scene.h"
#include "ui/UiButton.h"
#include "ui/UiCanvas.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

namespace nitro {

GameObject& makeUiCanvas(Scene& scene, const std::string& name, int sortingOrder, bool modal) {
    GameObject* root = scene.createObject(name);
    auto* canvas = root->addComponent<UiCanvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->modal = modal;
    return *root;
}

GameObject& makeUiElement(GameObject& parent, const std::string& name, UiAnchor anchor,
                          Vec2 position, Vec2 size) {
    // The child is made in its parent's own scene, so no scene has to be passed in.
    GameObject* o = parent.scene().createObject(name, &parent.transform());
    auto* r = o->addComponent<UiRect>();
    r->setAnchor(anchor);
    r->position = position;
    r->size = size;
    return *o;
}

UiImage& addUiImage(GameObject& object, Color color, UiShape shape, float cornerRadius) {
    auto* image = object.addComponent<UiImage>();
    image->color = color;
    image->shape = shape;
    image->cornerRadius = cornerRadius;
    return *image;
}

UiText& addUiText(GameObject& object, std::string text, float fontSize, Color color,
                  TextAnchor alignment) {
    auto* t = object.addComponent<UiText>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    return *t;
}

// Only `action` is set. `target`, `method` and `calls` stay empty, so a click runs just this
// function, and an empty function makes the click do nothing.
UiButton& addUiButton(GameObject& object, std::function<void()> onClick) {
    auto* b = object.addComponent<UiButton>();
    b->action = std::move(onClick);
    return *b;
}

}  // namespace nitro
