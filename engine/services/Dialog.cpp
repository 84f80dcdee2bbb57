/*
 * Measures the wrapped texts first, adds their heights up to size the sheet, then places the lines
 * from the top down by the same heights, with the buttons in a row at the bottom. The sum and the
 * placing repeat the same gaps, so a gap changed in one must be changed in the other. A button's
 * handler closes the root before it runs the action.
 */
#include "services/Dialog.h"

#include <algorithm>

#include "render/Font.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "services/ServiceLook.h"
#include "ui/UiBuilder.h"
#include "ui/UiCanvas.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

namespace nitro {

namespace {

constexpr float kWidth = 560, kPad = 32, kTitle = 40, kMessage = 30, kDetail = 44, kNote = 22;
constexpr float kButtonHeight = 84, kGap = 20;

// Dialogs opened while another is up stack above it.
int nextDialogOrder(Scene& scene) {
    // Canvases below the dialogs' order are ignored; one at or above it, dialog or not, pushes the
    // result to one over its own.
    int order = look::kDialogOrder;
    for (UiCanvas* c : scene.findObjectsOfType<UiCanvas>())
        if (c->sortingOrder >= order) order = c->sortingOrder + 1;
    return order;
}

// Zero for an empty text is what makes the detail and the note drop out of the layout together
// with their gaps. The wrapping width, 560 - 2 * 32 = 496, has to equal `inner` below, or the
// counted lines differ from the drawn ones.
float linesHeight(const std::string& s, float size, bool bold) {
    if (s.empty()) return 0;
    auto font = bold ? Font::defaultBoldFont() : Font::defaultFont();
    if (!font) return size * 1.3f;
    std::string wrapped = wrapText(*font, s, size, kWidth - 2 * kPad);
    int lines = 1 + static_cast<int>(std::count(wrapped.begin(), wrapped.end(), '\n'));
    return lines * size * font->lineHeight() * 1.05f;
}

}  // namespace

GameObject* openDialog(DialogSpec request) {
    if (!Engine::exists()) return nullptr;
    Scene& scene = Engine::current().scene();
    GameObject& root = look::screen(scene, request.name, nextDialogOrder(scene), true);
    root.getComponent<UiCanvas>()->backButton = request.backButton;
    addUiImage(makeUiElement(root, "Dim", UiAnchor::Stretch, {}, {}), look::kDim);

    float titleH = linesHeight(request.title, kTitle, true);
    float messageH = linesHeight(request.message, kMessage, false);
    float detailH = linesHeight(request.detail, kDetail, true);
    float noteH = linesHeight(request.note, kNote, false);
    // Without detail and note the fixed part is 32 + 20 + 30 + 84 + 32 = 198, to which the title's
    // and the message's heights are added.
    float height = kPad + titleH + kGap + messageH + (detailH > 0 ? kGap + detailH : 0) +
                   (noteH > 0 ? 8 + noteH : 0) + kGap * 1.5f + kButtonHeight + kPad;

    GameObject& sheet = makeUiElement(root, "Sheet", UiAnchor::Center, {0, 0}, {kWidth, height});
    addUiImage(sheet, look::kSheet, UiShape::Rounded, 28);
    const float inner = kWidth - 2 * kPad;
    float y = -kPad;
    // Takes `y` by reference: each call moves it down by the line's height, so the order of the
    // calls is the order on the sheet.
    auto line = [&](const char* name, const std::string& s, float size, float h, Color c,
                    bool bold) {
        look::text(sheet, name, s, size, c, bold, UiAnchor::Top, {0, y}, {inner, h});
        y -= h;
    };
    line("Title", request.title, kTitle, titleH, look::kSheetText, true);
    y -= kGap;
    line("Message", request.message, kMessage, messageH, look::kSheetMuted, false);
    if (detailH > 0) {
        y -= kGap;
        line("Detail", request.detail, kDetail, detailH, look::kSheetText, true);
    }
    if (noteH > 0) {
        y -= 8;
        line("Note", request.note, kNote, noteH, look::kSheetMuted, false);
    }

    Ref<GameObject> self = &root;
    // At least 1, so that a dialog without buttons does not divide by zero.
    size_t n = std::max<size_t>(request.buttons.size(), 1);
    // Two buttons are (496 - 20) / 2 = 238 wide each, with their centres at -129 and 129; a single
    // one takes all 496.
    float w = (inner - kGap * static_cast<float>(n - 1)) / static_cast<float>(n);
    for (size_t i = 0; i < request.buttons.size(); ++i) {
        DialogButton& b = request.buttons[i];
        float x = -inner * 0.5f + w * 0.5f + static_cast<float>(i) * (w + kGap);
        auto action = std::move(b.onClick);
        look::button(sheet, b.name, b.label, b.primary ? look::kAccent : look::kQuiet,
                     b.primary ? Color::white() : look::kSheetText, UiAnchor::Bottom, {x, kPad},
                     {w, kButtonHeight}, [self, action] {
                         // One answer per dialog, even if a second press lands this frame.
                         GameObject* g = self.get();
                         if (!g || !g->activeSelf()) return;
                         look::close(*g);
                         if (action) action();
                     });
    }
    return &root;
}

}  // namespace nitro
