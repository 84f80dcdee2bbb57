#pragma once
// Building an interface in code (the platform services' dialogs and ad screens):
//
//   GameObject& root = makeUiCanvas(scene, "Dialog", 1000, true);
//   GameObject& panel = makeUiElement(root, "Panel", UiAnchor::Center, {0, 0}, {560, 360});
//   addUiImage(panel, Color::hex(0x1b2540), UiShape::Rounded);
//   GameObject& ok = makeUiElement(panel, "AlertOK", UiAnchor::Bottom, {0, 24}, {240, 80});
//   addUiImage(ok, Color::hex(0x2fb44f), UiShape::Rounded);
//   addUiText(makeUiElement(ok, "Label", UiAnchor::Stretch, {}, {}), "OK", 36).bold = true;
//   addUiButton(ok, [] { ... });

#include <functional>
#include <string>

#include "core/Math.h"
#include "render/TextLayout.h"
#include "ui/UiPainter.h"
#include "ui/UiRect.h"

namespace nitro {

class Scene;
class GameObject;
class UiImage;
class UiText;
class UiButton;

// A new active root object holding a canvas with the default reference size.
GameObject& makeUiCanvas(Scene& scene, const std::string& name, int sortingOrder, bool modal);
// A new child of `parent` with a box: the anchor preset, an offset and a size (canvas units;
// along stretched axes the size is added to the parent's span).
GameObject& makeUiElement(GameObject& parent, const std::string& name, UiAnchor anchor,
                          Vec2 position, Vec2 size);
UiImage& addUiImage(GameObject& object, Color color, UiShape shape = UiShape::Rect,
                    float cornerRadius = 24);
UiText& addUiText(GameObject& object, std::string text, float fontSize,
                  Color color = Color::white(), TextAnchor alignment = TextAnchor::MiddleCenter);
UiButton& addUiButton(GameObject& object, std::function<void()> onClick);

}  // namespace nitro
