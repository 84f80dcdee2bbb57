/*
 * Draws a UI element's text as glyph meshes, with an optional shadow mesh beneath. paint picks the
 * font into used_, compares the present inputs with the record of the last layout, and calls
 * layOut when they differ; otherwise the stored meshes are drawn again. layOut wraps and measures
 * the text at falling sizes until it fits, moves the glyph quads into the box and rebuilds the
 * meshes. It reads the font from used_, so paint has to set that first.
 */
#include "ui/UiText.h"

#include <algorithm>

#include "render/Font.h"
#include "render/TextMesh.h"
#include "scene/Describe.h"
#include "ui/UiPainter.h"

namespace nitro {

void UiText::describe(Describe<UiText>& d) {
    d.field("text", &UiText::text)
        .field("fontSize", &UiText::fontSize)
        .field("color", &UiText::color)
        .field("alignment", &UiText::alignment)
        .field("bold", &UiText::bold)
        .field("font", &UiText::font)
        .field("lineSpacing", &UiText::lineSpacing)
        .field("wrap", &UiText::wrap)
        .field("shrinkToFit", &UiText::shrinkToFit)
        .field("shadowColor", &UiText::shadowColor)
        .field("shadowOffset", &UiText::shadowOffset);
}

namespace {

// Measures by laying the line out and taking the width of the resulting box, so kerning or spacing
// applied by the layout is counted. The left alignment is arbitrary, as a single line is as wide
// wherever it sits.
float lineWidth(const Font& font, std::string_view line, float size) {
    if (line.empty()) return 0;
    TextLayoutResult r = layoutText(font, line, size, TextAnchor::UpperLeft, TextAlignment::Left);
    return r.boxMax.x - r.boxMin.x;
}

// Anchors are numbered row by row, three to a row, so the remainder is the column: value 4 gives 4
// % 3 = 1, Center.
TextAlignment alignmentOf(TextAnchor a) {
    int column = static_cast<int>(a) % 3;
    return column == 0   ? TextAlignment::Left
           : column == 1 ? TextAlignment::Center
                         : TextAlignment::Right;
}

}  // namespace

// Greedy wrapping: a word joins the current line while the joined line still fits. Line breaks
// already in the text are kept, runs of spaces shrink to one, and spaces at a line's ends are
// dropped. With room for five equally wide characters, "ab cd ef" becomes "ab cd", then "ef".
std::string wrapText(const Font& font, std::string_view text, float size, float maxWidth) {
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        std::string line;
        size_t i = 0;
        while (i < para.size()) {
            while (i < para.size() && para[i] == ' ') ++i;
            size_t j = i;
            while (j < para.size() && para[j] != ' ') ++j;
            // Nothing but trailing spaces was left in the paragraph.
            if (j == i) break;
            std::string_view word = para.substr(i, j - i);
            std::string candidate =
                line.empty() ? std::string(word) : line + " " + std::string(word);
            // The test for an empty line lets an overlong word start the line; without it a blank
            // line would be put out before that word.
            if (!line.empty() && lineWidth(font, candidate, size) > maxWidth) {
                out += line;
                out += '\n';
                line = std::string(word);
            } else {
                line = std::move(candidate);
            }
            i = j;
        }
        out += line;
        if (nl == std::string_view::npos) break;
        out += '\n';
        start = nl + 1;
    }
    return out;
}

void UiText::paint(UiPainter& painter, const UiBox& box, float scale) {
    // Holding the font by shared_ptr keeps it alive while the raw pointer in laid_ is compared
    // with it.
    used_ = font ? font : bold ? Font::defaultBoldFont() : Font::defaultFont();
    if (!used_ || text.empty()) return;
    // The glyphs are laid out again only when something they depend on changed.
    const Laid now{box.min,     box.max,   scale, fontSize,    lineSpacing,      shadowOffset,
                   used_.get(), alignment, wrap,  shrinkToFit, shadowColor.a > 0};
    // The colours themselves are not compared, because they are tints applied at draw time. For
    // the shadow, just its presence counts, since that decides whether layOut builds its mesh.
    if (!laid_ || !(*laid_ == now) || laidText_ != text) {
        laid_ = now;
        laidText_ = text;
        layOut(box, scale);
    }
    // shadowMesh_ keeps its old triangles after the shadow is turned off, so the alpha has to be
    // tested here as well.
    if (shadowColor.a > 0 && !shadowMesh_->triangles().empty())
        painter.drawText(shadowMesh_, used_->atlas(), shadowColor);
    if (mesh_->triangles().empty()) return;
    // Vertex colours of a text mesh are white; the colour is the draw's tint.
    painter.drawText(mesh_, used_->atlas(), color);
}

void UiText::layOut(const UiBox& box, float scale) {
    Vec2 room = box.size();
    float size = fontSize * scale;
    std::string shown = text;
    TextLayoutResult layout;
    // Shrinking changes where lines break, so wrap again at each size tried.
    for (int attempt = 0; attempt < 12; ++attempt) {
        // A box without width skips wrapping, which would otherwise put every word on its own
        // line.
        shown = wrap && room.x > 0 ? wrapText(*used_, text, size, room.x) : text;
        layout = layoutText(*used_, shown, size, alignment, alignmentOf(alignment), lineSpacing);
        Vec2 need = layout.boxMax - layout.boxMin;
        // The half-unit allowance keeps rounding in the measured box from costing another shrink.
        if (!shrinkToFit || (need.x <= room.x + 0.5f && need.y <= room.y + 0.5f)) break;
        // The tighter axis decides: a need of 300 x 40 in a room of 200 x 60 gives min(0.67, 1.5)
        // = 0.67. An axis with no extent asks for no shrinking.
        float k =
            std::min(need.x > 0 ? room.x / need.x : 1.0f, need.y > 0 ? room.y / need.y : 1.0f);
        // The upper bound takes at least 3% off per attempt, so a ratio close to 1 still makes
        // progress; the lower one stops a single step from going below half.
        size *= std::clamp(k, 0.5f, 0.97f);
    }
    const int a = static_cast<int>(alignment);
    const int column = a % 3, row = a / 3;  // of the alignment in its 3 x 3 grid
    // y grows upwards, so row 0 starts at box.max.y and row 2 ends at box.min.y. Anchor 4 is
    // column 1, row 1: the box's centre.
    Vec2 origin{box.min.x + column * 0.5f * room.x, box.max.y - row * 0.5f * room.y};
    for (auto& q : layout.quads) {
        q.min += origin;
        q.max += origin;
    }
    drawnSize_ = size;
    drawnText_ = shown;
    if (shadowColor.a > 0) {
        // Shifting a copy gives the shadow the same line breaks and size as the text.
        TextLayoutResult shifted = layout;
        Vec2 by = shadowOffset * scale;
        for (auto& q : shifted.quads) {
            q.min += by;
            q.max += by;
        }
        buildTextMesh(*shadowMesh_, shifted);
    }
    buildTextMesh(*mesh_, layout);
}

}  // namespace nitro
