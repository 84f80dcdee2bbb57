#pragma once
// Text drawn as a mesh in the world, in the object's x-y plane, readable from -z (a camera
// looking along +z), so menus and the heads-up display are 3D text seen by an interface camera.
//
// Data fields: "text", "characterSize" (world units from ascender to descender of one line,
// default 1), "color", "anchor" (TextAnchor: UpperLeft ... LowerRight, default UpperLeft),
// "alignment" (Left, Center, Right), "lineSpacing" (1), "font" (path, default DejaVu Sans),
// plus the Renderer fields ("materials" defaults to a "Text" material, "sortingOrder").

#include <memory>
#include <string>

#include "render/Font.h"
#include "render/Renderer.h"
#include "render/TextLayout.h"

namespace nitro {

class TextMesh : public Renderer {
  public:
    static void describe(Describe<TextMesh>& d);

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    float characterSize() const { return characterSize_; }
    void setCharacterSize(float s) { characterSize_ = s; }
    Color color() const override { return color_; }
    void setColor(Color c) override { color_ = c; }
    TextAnchor anchor() const { return anchor_; }
    void setAnchor(TextAnchor a) { anchor_ = a; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a) { alignment_ = a; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }
    // Null uses the default font.
    const std::shared_ptr<Font>& font() const { return font_; }
    void setFont(std::shared_ptr<Font> f) { font_ = std::move(f); }

    bool localBounds(Bounds& out) override;
    uint64_t contentVersion() const override;
    void collect(DrawQueue& queue) override;

  protected:
    const std::shared_ptr<Material>& defaultMaterial() const override;

  private:
    bool stale() const;
    void rebuild();

    std::string text_;
    float characterSize_ = 1;
    Color color_ = Color::white();
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    float lineSpacing_ = 1;
    std::shared_ptr<Font> font_;

    std::shared_ptr<Mesh> mesh_;
    TextLayoutResult layout_;  // kept, so that new text reuses its storage
    std::shared_ptr<Font> usedFont_;
    std::string builtText_;
    float builtSize_ = -1, builtSpacing_ = -1;
    TextAnchor builtAnchor_ = TextAnchor::UpperLeft;
    TextAlignment builtAlignment_ = TextAlignment::Left;
    const Font* builtFont_ = nullptr;
    bool built_ = false;
    uint64_t version_ = 1;
};

// Fills `mesh` with the quads of a layout, at z = 0, facing -z.
void buildTextMesh(Mesh& mesh, const TextLayoutResult& layout);

}  // namespace nitro
