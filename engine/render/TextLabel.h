#pragma once
// Text drawn flat on the screen, over every camera's picture, at a pixel position.
//
// `anchor` picks both the screen point the label hangs from (UpperLeft: the top left corner,
// MiddleCenter: the centre, ...) and the point of the text's box placed there; `position` is
// the offset from it in pixels (x right, y up). With referenceHeight > 0, the font size and the
// offset scale with the screen's height over referenceHeight, so a layout made for one screen
// keeps its proportions on another.
//
// Data fields: "text", "fontSize" (pixels per line, 32), "color", "anchor" (TextAnchor),
// "alignment", "position" ([x, y]), "referenceHeight" (0), "lineSpacing" (1), "font",
// "sortingOrder" (higher draws later).

#include <memory>
#include <optional>
#include <string>

#include "render/Font.h"
#include "render/TextLayout.h"
#include "scene/Component.h"
#include "scene/Describe.h"
#include "scene/Mesh.h"

namespace nitro {

class RenderSystem;

class TextLabel : public Component {
  public:
    static void describe(Describe<TextLabel>& d);
    ~TextLabel() override;

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    float fontSize() const { return fontSize_; }
    void setFontSize(float s) { fontSize_ = s; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    TextAnchor anchor() const { return anchor_; }
    void setAnchor(TextAnchor a) { anchor_ = a; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a) { alignment_ = a; }
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    float referenceHeight() const { return referenceHeight_; }
    void setReferenceHeight(float h) { referenceHeight_ = h; }
    const std::shared_ptr<Font>& font() const { return font_; }
    void setFont(std::shared_ptr<Font> f) { font_ = std::move(f); }
    int sortingOrder = 0;

    // The label's box on a screen of the given size, in pixels (min x, min y, max x, max y).
    Vec4 screenRect(int screenWidth, int screenHeight);

    void onEnable() override;
    void onDisable() override;

    // ---- for the render system: the glyph mesh in screen pixels ----
    const std::shared_ptr<Mesh>& meshFor(int screenWidth, int screenHeight);
    const std::shared_ptr<Font>& usedFont() const { return usedFont_; }

  private:
    friend class RenderSystem;
    std::string text_;
    float fontSize_ = 32;
    Color color_ = Color::white();
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    Vec2 position_;
    float referenceHeight_ = 0;
    float lineSpacing_ = 1;
    std::shared_ptr<Font> font_;

    std::shared_ptr<Font> usedFont_;
    std::shared_ptr<Mesh> mesh_;
    // Everything the glyph positions depend on besides the text, as last built.
    struct Built {
        float fontSize, referenceHeight, lineSpacing;
        Vec2 position;
        int width, height;
        TextAnchor anchor;
        TextAlignment alignment;
        const Font* font;
        bool operator==(const Built&) const = default;
    };
    std::optional<Built> built_;
    std::string builtText_;
    Vec4 rect_;
    RenderSystem* system_ = nullptr;
};

}  // namespace nitro
