#pragma once
// Checks TrueType bytes before the rasteriser (stb_truetype) sees them. The rasteriser trusts
// every offset, count and index in the file: a truncated or damaged font makes it read past
// the end, recurse without end through composite glyphs, or stop at one of its assertions. The
// check walks every structure the rasteriser reads for laying out and baking text (the table
// directory, head, maxp, hhea, hmtx, the Unicode character map, loca, every glyph, kern and
// the pair-kerning lookups of GPOS) and accepts only what it can read within bounds.

#include <cstddef>
#include <cstdint>
#include <string>

namespace nitro {

class FontValidator {
  public:
    // "" when the font is safe to hand to the rasteriser, else what is wrong, for a message.
    static std::string check(const uint8_t* data, size_t size);

    static constexpr size_t kMaxBytes = 64u << 20;
    static constexpr int kMaxCompositeDepth = 16;
    static constexpr uint32_t kMaxGlyphPoints = 1u << 18;  // of one glyph, all its parts counted
};

}  // namespace nitro
