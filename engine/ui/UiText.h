#pragma once
// Text in the element's box, placed by `alignment` (which point of the box the text's box
// sits at: UpperLeft ... LowerRight). With "wrap", lines break between words to fit the box's
// width; with "shrinkToFit" the font size goes down until the text fits the box (never up),
// so a long text is never cut off. Sizes are in canvas units.
//
// Data fields: "text", "fontSize" (32), "color" (white), "alignment" (TextAnchor,
// MiddleCenter), "bold" (false), "font" (a font asset; overrides "bold"), "lineSpacing" (1),
// "wrap" (true), "shrinkToFit" (true), "shadowColor" (clear: none), "shadowOffset" ([3, -4]):
// a drop shadow, the same text in that colour drawn first at that offset (canvas units).

#include <memory>
#include <optional>
#include <string>

#include "render/TextLayout.h"
#include "scene/Mesh.h"
#include "ui/UiGraphic.h"
#include "ui/UiPainter.h"

namespace nitro {

class Font;
template <class T>
class Describe;

class UiText : public UiGraphic {
  public:
    static void describe(Describe<UiText>& d);

    std::string text;
    float fontSize = 32;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    std::shared_ptr<Font> font;
    float lineSpacing = 1;
    bool wrap = true;
    bool shrinkToFit = true;
    Color shadowColor = Color::clear();
    Vec2 shadowOffset{3, -4};

    void paint(UiPainter& painter, const UiBox& box, float scale) override;

    // The font size in pixels the last paint used (after shrinking), and the text's lines.
    float drawnSize() const { return drawnSize_; }
    const std::string& drawnText() const { return drawnText_; }

  private:
    // Lays the text out in `box` and builds its meshes.
    void layOut(const UiBox& box, float scale);

    std::shared_ptr<Mesh> mesh_ = makeUiMesh();
    std::shared_ptr<Mesh> shadowMesh_ = makeUiMesh();
    std::shared_ptr<Font> used_;
    float drawnSize_ = 0;
    std::string drawnText_;
    // What the meshes were last laid out from, besides the text.
    struct Laid {
        Vec2 min, max;
        float scale, fontSize, lineSpacing;
        Vec2 shadowOffset;
        const Font* font;
        TextAnchor alignment;
        bool wrap, shrinkToFit, shadow;
        bool operator==(const Laid&) const = default;
    };
    std::optional<Laid> laid_;
    std::string laidText_;
};

// `text` with line breaks put between words so that no line is wider than `maxWidth` at
// `size` (a single word wider than that keeps a line of its own).
std::string wrapText(const Font& font, std::string_view text, float size, float maxWidth);

}  // namespace nitro
