#pragma once
// Placing text: anchors and alignment shared by 3D text meshes and screen text labels, and the
// layout of a string into glyph quads.

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/Math.h"

namespace nitro {

class Font;

// Which point of the text's box sits at the object's origin (or the label's position).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
// How lines of different length line up inside the box.
enum class TextAlignment { Left, Center, Right };

struct GlyphQuad {
    Vec2 min, max;      // corners, y up, relative to the anchor point
    Vec2 uvMin, uvMax;  // in the font's atlas
};

struct TextLine {
    size_t firstQuad = 0;  // index of the line's first quad
    float width = 0;       // in font units, before scaling to the size
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    Vec2 boxMin, boxMax;  // the text's box relative to the anchor point
};

// Lays out UTF-8 text ('\n' starts a line) at `size` units per line (ascent to descent), so
// that `anchor` of its box is at the origin.
TextLayoutResult layoutText(const Font& font, std::string_view utf8, float size, TextAnchor anchor,
                            TextAlignment alignment, float lineSpacing = 1.0f);
// The same into `out`, whose lists keep their storage: text laid out again every so often
// allocates nothing once they are large enough.
void layoutText(TextLayoutResult& out, const Font& font, std::string_view utf8, float size,
                TextAnchor anchor, TextAlignment alignment, float lineSpacing = 1.0f);

// Decodes one code point and advances `i`; malformed bytes give U+FFFD.
uint32_t nextCodepoint(std::string_view s, size_t& i);

}  // namespace nitro
