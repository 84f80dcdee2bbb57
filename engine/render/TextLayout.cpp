/*
 * Turns UTF-8 text into positioned glyph quads. A first pass decodes code points and places glyphs
 * along a pen in font units, noting each line's first quad and width. Only then is the widest line
 * known, so a second pass shifts the lines for alignment. The last step moves the anchor point to
 * the origin and scales everything to the requested size.
 */
#include "render/TextLayout.h"

#include <algorithm>
#include <bit>

#include "render/Font.h"

namespace nitro {

// The first byte is read unchecked, so `i` must be below s.size().
uint32_t nextCodepoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t b0 = byte(i++);
    if (b0 < 0x80) return b0;
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    // Only the lead byte is consumed here, so a sequence cut off by the end of the text gives one
    // U+FFFD for each of its bytes.
    if (extra < 0 || i + extra > s.size()) return 0xFFFD;
    // Keeps the lead byte's payload bits. For C3 A9, 0xC3 & 0x1F is 3, and the loop makes (3 << 6)
    // | 0x29 = 0xE9.
    uint32_t cp = b0 & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        uint8_t b = byte(i);
        // The offending byte is left unread, so it is decoded afresh as the start of the next
        // character.
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

TextLayoutResult layoutText(const Font& font, std::string_view text, float size, TextAnchor anchor,
                            TextAlignment alignment, float lineSpacing) {
    TextLayoutResult out;
    layoutText(out, font, text, size, anchor, alignment, lineSpacing);
    return out;
}

void layoutText(TextLayoutResult& out, const Font& font, std::string_view text, float size,
                TextAnchor anchor, TextAlignment alignment, float lineSpacing) {
    out.quads.clear();
    out.quads.reserve(std::bit_ceil(std::max<size_t>(text.size(), 16)));  // as text meshes do
    // Lines first, to know each line's width for alignment.
    std::vector<TextLine>& lines = out.lines;
    lines.assign(1, TextLine{});
    float pen = 0, baseline = -font.ascent();
    const float advanceLine = font.lineHeight() * lineSpacing;
    uint32_t prev = 0;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = nextCodepoint(text, i);
        if (cp == '\r') continue;
        if (cp == '\n') {
            lines.back().width = pen;
            lines.push_back({out.quads.size(), 0});
            pen = 0;
            baseline -= advanceLine;
            // Keeps kerning from reaching across the line break.
            prev = 0;
            continue;
        }
        if (prev) pen += font.kerning(prev, cp);
        const Font::Glyph& g = font.glyph(cp);
        // A glyph without area adds no quad but still advances the pen.
        if (g.max.x > g.min.x && g.max.y > g.min.y)
            out.quads.push_back({{pen + g.min.x, baseline + g.min.y},
                                 {pen + g.max.x, baseline + g.max.y},
                                 g.uvMin,
                                 g.uvMax});
        pen += g.advance;
        prev = cp;
    }
    lines.back().width = pen;

    float boxWidth = 0;
    for (auto& l : lines) boxWidth = std::max(boxWidth, l.width);
    // `lines` starts with one entry, so even empty text has a box one line high.
    float boxHeight = font.ascent() - font.descent() + advanceLine * (lines.size() - 1);

    for (size_t li = 0; li < lines.size(); ++li) {
        float shift = alignment == TextAlignment::Left     ? 0
                      : alignment == TextAlignment::Center ? (boxWidth - lines[li].width) * 0.5f
                                                           : boxWidth - lines[li].width;
        size_t end = li + 1 < lines.size() ? lines[li + 1].firstQuad : out.quads.size();
        for (size_t q = lines[li].firstQuad; q < end; ++q) {
            out.quads[q].min.x += shift;
            out.quads[q].max.x += shift;
        }
    }

    // The box spans x 0..width and y -height..0; move the anchor point to the origin.
    const int a = static_cast<int>(anchor);
    const int column = a % 3, row = a / 3;  // of the anchor in its 3 x 3 grid
    // For MiddleCenter and a box 4 by 2, ax is 2 and ay is -1, so the box runs from (-2, -1) to
    // (2, 1) before scaling.
    float ax = column * 0.5f * boxWidth;
    float ay = -row * 0.5f * boxHeight;
    for (auto& q : out.quads) {
        q.min = (q.min - Vec2{ax, ay}) * size;
        q.max = (q.max - Vec2{ax, ay}) * size;
    }
    out.boxMin = Vec2{-ax, -boxHeight - ay} * size;
    out.boxMax = Vec2{boxWidth - ax, -ay} * size;
}

}  // namespace nitro
