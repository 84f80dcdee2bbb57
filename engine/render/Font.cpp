/*
 * Checks TrueType bytes, draws a fixed set of characters into one texture and records each
 * character's quad, texture rectangle and advance in size units. Loading a file ends in the same
 * bake from bytes, so both share one check and one set of errors. The two bundled faces are baked
 * once per process: a prefetch may start the work on another thread, and the first request
 * collects the result or does the work itself under the face's mutex. The file bytes stay with the
 * font because kerning is still looked up in them after the bake.
 */
#include "render/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>

#include "core/Log.h"
#include "render/FontValidator.h"
#include "scene/Engine.h"

#ifndef NITRO_SYSTEM_FONT_DIR
#define NITRO_SYSTEM_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace nitro {

namespace {

constexpr float kBakePixels = 64.0f;  // atlas glyphs are baked at this line height
// Empty texels between packed glyphs, so bilinear sampling at a quad's edge does not pick up a
// neighbour.
constexpr int kPadding = 2;

// Gives 208 characters: 95 of printable ASCII, 96 of Latin-1 and 17 single symbols. The control
// codes 127 to 159 are left out. '?' must stay in the set, as the fallback glyph is taken from it.
std::vector<uint32_t> bakedCodepoints() {
    std::vector<uint32_t> cps;
    for (uint32_t c = 32; c < 127; ++c) cps.push_back(c);
    for (uint32_t c = 160; c < 256; ++c) cps.push_back(c);
    for (uint32_t c :
         {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu, 0x2190u,
          0x2191u, 0x2192u, 0x2193u, 0x25B6u, 0x2605u, 0x2713u, 0x2715u})
        cps.push_back(c);
    return cps;
}

}  // namespace

struct Font::Impl {
    // `info` points into these bytes, so they must not be changed or freed while the font lives.
    std::vector<uint8_t> ttf;
    stbtt_fontinfo info{};
    float scale = 1;  // font units to size units
};

// Defined here because the unique_ptr can only delete Impl where Impl is a complete type.
Font::~Font() = default;

std::shared_ptr<Font> Font::fromBytes(std::vector<uint8_t> ttf, std::string* error) {
    auto font = std::shared_ptr<Font>(new Font());
    font->impl_ = std::make_unique<Impl>();
    Impl& im = *font->impl_;
    // The bytes move to their final home first, since stbtt_InitFont keeps the pointer it is
    // given.
    im.ttf = std::move(ttf);
    // The rasteriser reads the file unchecked: nothing reaches it before the check passes.
    if (std::string why = FontValidator::check(im.ttf.data(), im.ttf.size()); !why.empty()) {
        if (error) *error = "damaged font: " + why;
        return nullptr;
    }
    int offset = stbtt_GetFontOffsetForIndex(im.ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&im.info, im.ttf.data(), offset)) {
        if (error) *error = "not a TrueType font";
        return nullptr;
    }
    float pxScale = stbtt_ScaleForPixelHeight(&im.info, kBakePixels);
    // Equals 1 / (ascent - descent) in font units. With ascent 1900 and descent -500 it is 1/2400,
    // giving 0.79 above the baseline and -0.21 below, one unit together.
    im.scale = pxScale / kBakePixels;
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&im.info, &asc, &desc, &gap);
    font->ascent_ = asc * im.scale;
    font->descent_ = desc * im.scale;
    font->lineHeight_ = (asc - desc + gap) * im.scale;

    std::vector<uint32_t> cps = bakedCodepoints();
    std::vector<int> cpInts(cps.begin(), cps.end());
    std::vector<stbtt_packedchar> packed(cps.size());
    int w = 1024, h = 512;
    std::vector<uint8_t> alpha;
    // Tries heights of 512, 1024, 2048 and 4096 with cleared pixels each time until all glyphs
    // fit; the try at 4096 is kept whatever its result.
    for (;; h *= 2) {
        alpha.assign(static_cast<size_t>(w) * h, 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, alpha.data(), w, h, 0, kPadding, nullptr)) break;
        stbtt_pack_range range{};
        // A positive size is measured from ascent to descent, the same measure as `pxScale`, so
        // dividing by kBakePixels gives size units.
        range.font_size = kBakePixels;
        range.array_of_unicode_codepoints = cpInts.data();
        range.num_chars = static_cast<int>(cpInts.size());
        range.chardata_for_range = packed.data();
        int ok = stbtt_PackFontRanges(&pc, im.ttf.data(), 0, &range, 1);
        stbtt_PackEnd(&pc);
        if (ok || h >= 4096) break;
    }

    // Atlas: white with coverage in alpha; our rows run bottom-up, stb's top-down.
    Image img(w, h, Color(1, 1, 1, 0));
    for (int y = 0; y < h; ++y) {
        uint8_t* dst = img.row(h - 1 - y);
        const uint8_t* src = alpha.data() + static_cast<size_t>(y) * w;
        // Only the coverage is written; the colour stays white, so a tint alone decides the text's
        // colour.
        for (int x = 0; x < w; ++x) dst[x * 4 + 3] = src[x];
    }
    font->atlas_ = std::make_shared<Texture>(std::move(img));
    font->atlas_->setFilterMode(FilterMode::Bilinear);
    font->atlas_->setWrapMode(WrapMode::Clamp);

    for (size_t i = 0; i < cps.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph g;
        // stb measures y downwards, so the signs flip and its bottom edge becomes the minimum. A
        // glyph from yoff -48 to yoff2 0 spans 0 to 0.75 above the baseline.
        g.min = {p.xoff / kBakePixels, -p.yoff2 / kBakePixels};
        g.max = {p.xoff2 / kBakePixels, -p.yoff / kBakePixels};
        // The v coordinates flip to match the reversed rows: texel rows 10 to 58 of 512 become
        // about 0.887 to 0.980.
        g.uvMin = {static_cast<float>(p.x0) / w, 1.0f - static_cast<float>(p.y1) / h};
        g.uvMax = {static_cast<float>(p.x1) / w, 1.0f - static_cast<float>(p.y0) / h};
        g.advance = p.xadvance / kBakePixels;
        font->glyphs_[cps[i]] = g;
    }
    font->fallback_ = font->glyphs_['?'];
    return font;
}

std::shared_ptr<Font> Font::fromFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0);
    // A failed size query gives -1 and thus an empty buffer, which the font check then refuses as
    // too short.
    std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Keeps only what was really read, so a short read is judged by its true length.
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return fromBytes(std::move(bytes), error);
}

namespace {

// Baking takes a few milliseconds and the result never changes: one per face and process.
// A started engine bakes both faces on their own threads while its first scene loads
// (prefetchBundled); the first use takes the result, waiting for it if need be.
struct Baked {
    std::shared_ptr<Font> font;
    std::string from;  // the file it was read from
    std::vector<std::string> warnings;
};

// Takes the first candidate that bakes. A missing file is passed over silently, an unusable one
// leaves a warning. It may run on a worker thread, so warnings are returned for get() to log.
Baked bakeFirstOf(const std::vector<std::string>& candidates) {
    Baked out;
    for (auto& c : candidates) {
        if (!std::filesystem::exists(c)) continue;
        std::string error;
        if (auto font = Font::fromFile(c, &error)) {
            out.font = std::move(font);
            out.from = c;
            return out;
        }
        out.warnings.push_back("the font " + c + " cannot be used (" + error + ")");
    }
    return out;
}

// One bundled face and its bake. The mutex guards `baking`, `done` and `baked`; once `done` is
// set, `baked` no longer changes, so references to it stay good after the lock is released.
struct BundledFace {
    const char* file;
    bool required;
    std::mutex mutex;
    std::future<Baked> baking;  // while a prefetch runs
    // Set after a failed bake too, so a missing font is looked for and reported once.
    bool done = false;
    Baked baked;

    std::vector<std::string> candidates(const std::string& fontDir) const {
        std::vector<std::string> out;
        if (!fontDir.empty()) out.push_back(fontDir + file);
        out.push_back(std::string(NITRO_SYSTEM_FONT_DIR) + "/" + file);
        return out;
    }
    // Empty without an engine or an asset folder, which leaves the system's folder as the one
    // candidate.
    static std::string engineFontDir() {
        if (Engine::exists() && !Engine::current().options().assetDir.empty())
            return Engine::current().assets().fullPath("fonts/");
        return {};
    }
    void prefetch(const std::string& fontDir) {
        std::lock_guard lock(mutex);
        if (done || baking.valid()) return;
        // The async policy forces a thread of its own; the default policy could put the work off
        // until get().
        baking = std::async(std::launch::async, bakeFirstOf, candidates(fontDir));
    }
    // Logs what went wrong on the calling thread, once.
    const Baked& get() {
        // Held while waiting for the bake, so a second caller blocks here and then finds `done`
        // set.
        std::lock_guard lock(mutex);
        if (done) return baked;
        // Taking the result leaves the future invalid; `done` is what stops a later prefetch from
        // starting again.
        baked = baking.valid() ? baking.get() : bakeFirstOf(candidates(engineFontDir()));
        done = true;
        for (auto& w : baked.warnings) Log::warning(w);
        // The asset path is the same whichever folder the file came from.
        if (baked.font)
            baked.font->setAssetPath(std::string("fonts/") + file);
        else if (required)
            Log::error(std::string("no default font: ") + file +
                       " is neither in assets/fonts nor in " NITRO_SYSTEM_FONT_DIR);
        return baked;
    }
};

BundledFace& regularFace() {
    static BundledFace face{"DejaVuSans.ttf", true};
    return face;
}
BundledFace& boldFace() {
    // Not required: without it defaultBoldFont() uses the regular face, so no error is logged.
    static BundledFace face{"DejaVuSans-Bold.ttf", false};
    return face;
}

}  // namespace

void Font::prefetchBundled(const std::string& fontDir) {
    regularFace().prefetch(fontDir);
    boldFace().prefetch(fontDir);
}

std::shared_ptr<Font> Font::bundledFrom(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    for (BundledFace* face : {&regularFace(), &boldFace()}) {
        // Comparing names first spares other fonts a wait for the bundled bake.
        if (name != face->file) continue;
        const Baked& b = face->get();
        std::error_code ec;
        // Compares the files on disk, so a relative and an absolute path to one file match. An
        // error counts as a different file instead of throwing.
        if (b.font && std::filesystem::equivalent(b.from, path, ec)) return b.font;
    }
    return nullptr;
}

std::shared_ptr<Font> Font::defaultFont() { return regularFace().get().font; }

std::shared_ptr<Font> Font::defaultBoldFont() {
    if (auto bold = boldFace().get().font) return bold;
    return defaultFont();
}

const Font::Glyph& Font::glyph(uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    return it != glyphs_.end() ? it->second : fallback_;
}

// Looks the pair up in the font's own tables and converts to size units: -100 font units at a
// scale of 1/2400 move the pen by about -0.042.
float Font::kerning(uint32_t left, uint32_t right) const {
    if (!impl_) return 0;
    return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left),
                                         static_cast<int>(right)) *
           impl_->scale;
}

}  // namespace nitro
