#pragma once
// A TrueType font baked into a glyph atlas (stb_truetype). Metrics are in "size units": one
// unit is the height from the font's ascent to its descent, so text laid out at size s is s
// world units (or pixels) from ascender to descender per line.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Math.h"
#include "render/Texture.h"
#include "scene/Asset.h"

namespace nitro {

class Font : public Asset {
  public:
    struct Glyph {
        Vec2 min, max;      // quad corners relative to the pen on the baseline, y up
        Vec2 uvMin, uvMax;  // atlas coordinates
        float advance = 0;
    };

    // Bakes a font from TrueType bytes; null (with the reason in `error`) if they are not a font
    // or a damaged one (see FontValidator).
    static std::shared_ptr<Font> fromBytes(std::vector<uint8_t> ttf, std::string* error = nullptr);
    static std::shared_ptr<Font> fromFile(const std::string& path, std::string* error = nullptr);
    // DejaVu Sans: from the asset folder's fonts/ if there, else from the system's fonts.
    // Null (with one logged error) if neither exists.
    static std::shared_ptr<Font> defaultFont();
    // DejaVu Sans Bold, found the same way; the regular face when there is no bold one.
    static std::shared_ptr<Font> defaultBoldFont();
    // Starts baking both bundled faces on their own threads (from `fontDir`, the asset
    // folder's fonts/ with its slash, else the system's), so a scene's load need not wait
    // for them. Does nothing once a face is baked or baking.
    static void prefetchBundled(const std::string& fontDir);
    // The bundled face read from the file `path`, or null when none was (another file, or
    // one that could not be used): scene data naming the bundled font shares its bake.
    static std::shared_ptr<Font> bundledFrom(const std::string& path);

    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    // The glyph of a code point, '?' for one the atlas lacks.
    const Glyph& glyph(uint32_t codepoint) const;
    float kerning(uint32_t left, uint32_t right) const;
    float ascent() const { return ascent_; }    // above the baseline, in size units
    float descent() const { return descent_; }  // below the baseline (negative)
    float lineHeight() const { return lineHeight_; }

    ~Font() override;

  private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<Texture> atlas_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    Glyph fallback_;
    float ascent_ = 0.8f, descent_ = -0.2f, lineHeight_ = 1.0f;
};

}  // namespace nitro
