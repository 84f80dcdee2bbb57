/*
 * Registers screen labels with the render system and builds their glyph meshes in pixels for a
 * given screen size. meshFor() picks the font, compares the inputs with the last build and, on a
 * change, lays the text out around its anchor and moves it to its place on the screen. It also
 * sets usedFont_ and rect_, so screenRect() has to call it before reading the box.
 */
#include "render/TextLabel.h"

#include "core/Text.h"
#include "render/RenderSystem.h"
#include "render/TextMesh.h"

namespace nitro {

void TextLabel::describe(Describe<TextLabel>& d) {
    d.field("text", &TextLabel::text_)
        .field("fontSize", &TextLabel::fontSize_)
        .field("color", &TextLabel::color_)
        .field("anchor", &TextLabel::anchor_)
        .field("alignment", &TextLabel::alignment_)
        .field("position", &TextLabel::position_)
        .field("referenceHeight", &TextLabel::referenceHeight_)
        .field("lineSpacing", &TextLabel::lineSpacing_)
        .field("font", &TextLabel::font_)
        .field("sortingOrder", &TextLabel::sortingOrder);
}

TextLabel::~TextLabel() {
    // Covers a label destroyed while system_ is still set.
    if (system_) system_->removeLabel(*this);
}

void TextLabel::onEnable() {
    if (RenderSystem* rs = RenderSystem::find()) rs->addLabel(*this);
}

void TextLabel::onDisable() {
    if (system_) system_->removeLabel(*this);
}

const std::shared_ptr<Mesh>& TextLabel::meshFor(int w, int h) {
    usedFont_ = font_ ? font_ : Font::defaultFont();
    // Everything the glyph positions depend on; rebuilt only when one of them changes.
    const Built now{fontSize_, referenceHeight_, lineSpacing_, position_,      w,
                    h,         anchor_,          alignment_,   usedFont_.get()};
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->markDynamic();
    }
    if (built_ && *built_ == now && builtText_ == text_) return mesh_;
    built_ = now;
    builtText_ = text_;
    if (!usedFont_) {
        mesh_->clear();
        return mesh_;
    }
    // With referenceHeight 720 on a screen 1080 high the scale is 1.5: size 32 becomes 48 and an
    // offset of 10 becomes 15.
    float scale = referenceHeight_ > 0 ? h / referenceHeight_ : 1.0f;
    const int a = static_cast<int>(anchor_);
    const int column = a % 3, row = a / 3;  // of the anchor in its 3 x 3 grid
    // MiddleRight is 5, so column 2 and row 1, giving x = w and y = h / 2. Rows count from the top
    // while y runs up, hence the subtraction.
    Vec2 origin{column * 0.5f * w, h - row * 0.5f * h};
    origin += position_ * scale;
    TextLayoutResult layout =
        layoutText(*usedFont_, text_, fontSize_ * scale, anchor_, alignment_, lineSpacing_);
    for (auto& q : layout.quads) {
        q.min += origin;
        q.max += origin;
    }
    rect_ = {layout.boxMin.x + origin.x, layout.boxMin.y + origin.y, layout.boxMax.x + origin.x,
             layout.boxMax.y + origin.y};
    buildTextMesh(*mesh_, layout);
    return mesh_;
}

Vec4 TextLabel::screenRect(int w, int h) {
    meshFor(w, h);
    return rect_;
}

}  // namespace nitro
