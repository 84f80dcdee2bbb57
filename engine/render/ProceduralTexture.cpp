/*
 * Builds textures from data descriptions in two stages. readRecipe() validates a description and
 * copies it into a plain Recipe, so mistakes are reported while the data node is at hand; paint()
 * later fills the pixels on a worker from that Recipe alone. Painting lays down one base pattern
 * and then the rectangles on top. Filter and wrap modes stay outside the Recipe and are set
 * directly on the texture.
 */
#include "render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/WorkerJobs.h"
#include "render/AssetData.h"

namespace nitro {

namespace ad = assetdata;

namespace {

// Depends on nothing but its arguments, which keeps a given seed's picture the same on each run.
// The arithmetic is unsigned, so overflow simply wraps.
uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float lattice(int x, int y, int period, uint32_t seed) {
    // Wraps the coordinate into 0..period - 1, negatives included: with a period of 8, 8 becomes 0
    // and -1 becomes 7. The right edge thus uses the same lattice values as the left, which makes
    // the noise tile.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    return (hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) & 0xffffff) /
           float(0xffffff);
}

// Tileable value noise in [0, 1] at (u, v) in [0, 1), `period` cells across.
float valueNoise(float u, float v, int period, uint32_t seed) {
    float x = u * period, y = v * period;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // Smoothstep has zero slope at both ends, so neighbouring cells join without visible creases.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = lattice(x0, y0, period, seed), b = lattice(x0 + 1, y0, period, seed);
    float c = lattice(x0, y0 + 1, period, seed), d = lattice(x0 + 1, y0 + 1, period, seed);
    return lerpUnclamped(lerpUnclamped(a, b, fx), lerpUnclamped(c, d, fx), fy);
}

// Needs at least one stop, as size() - 1 would wrap around on an empty list. readRecipe() sees to
// that, and it gives the kinds that blend at least two.
Color colorAlong(const std::vector<Color>& stops, float t) {
    if (stops.size() == 1) return stops[0];
    t = clamp01(t) * (stops.size() - 1);
    size_t i = std::min(static_cast<size_t>(t), stops.size() - 2);
    return Color::lerp(stops[i], stops[i + 1], t - i);
}

}  // namespace

// The position of a name in each list is cast to the enum, so the lists must keep the order of
// FilterMode and WrapMode. A key that is absent leaves the texture's setting untouched.
void applyTextureSampling(Texture& texture, const DataNode& d) {
    if (const DataNode* f = d.find("filter"))
        texture.setFilterMode(
            static_cast<FilterMode>(ad::choice(*f, {"point", "bilinear", "trilinear"})));
    if (const DataNode* w = d.find("wrap"))
        texture.setWrapMode(static_cast<WrapMode>(ad::choice(*w, {"repeat", "clamp"})));
}

namespace {

// The order must match the list of type names in readRecipe(), whose index is cast to this enum.
enum class Kind { Checker, Stripes, Gradient, Noise, Radial, Solid };

struct Rect {
    // x, y, width and height as fractions of the texture, not pixels.
    Vec4 box;
    Color color;
};

// All a description says, read on the main thread; painting needs nothing else.
struct Recipe {
    Kind kind = Kind::Checker;
    int w = 64, h = 64;
    std::vector<Color> colors;
    bool horizontal = false;
    Vec2 cells{8, 8};
    // ratio is the share of each stripe taken by the first colour, and matters only with exactly
    // two colours.
    float count = 4, ratio = 0.5f;
    int scale = 8, octaves = 3;
    uint32_t seed = 1;
    std::vector<Rect> rects;
};

Recipe readRecipe(const DataNode& d) {
    // "filter" and "wrap" are allowed here although applyTextureSampling() reads them; left out,
    // they would be rejected as unknown. A key meant for another kind passes as well and is
    // ignored.
    ad::onlyKeys(d, {"type", "size", "colors", "cells", "count", "direction", "ratio", "scale",
                     "octaves", "seed", "rects", "filter", "wrap"});
    const DataNode* typeNode = d.find("type");
    if (!typeNode) ad::fail(d, "a procedural texture needs a \"type\"");
    Recipe r;
    r.kind = static_cast<Kind>(
        ad::choice(*typeNode, {"checker", "stripes", "gradient", "noise", "radial", "solid"}));
    if (const DataNode* s = d.find("size")) {
        Vec2 v = ad::vec2(*s);
        // Phrased as a negated range so that NaN fails too. The check comes before the conversion
        // to int, and 4096.5 still passes and is cut to 4096.
        if (!(v.x >= 1 && v.y >= 1 && v.x < 4097 && v.y < 4097))
            ad::fail(*s, "texture size must be 1..4096");
        r.w = static_cast<int>(v.x);
        r.h = static_cast<int>(v.y);
    }
    if (const DataNode* c = d.find("colors")) {
        if (!c->isArray() || c->size() == 0) ad::fail(*c, "expected a list of colours");
        for (auto& item : c->items()) r.colors.push_back(ad::color(item));
    } else {
        r.colors = {Color::white(), Color(0.25f, 0.25f, 0.25f)};
    }
    // A lone colour is doubled so that the patterns can count on two entries to pick from or
    // blend.
    if (r.colors.size() < 2 && r.kind != Kind::Solid) r.colors.push_back(r.colors[0]);
    if (const DataNode* dir = d.find("direction"))
        r.horizontal = ad::choice(*dir, {"vertical", "horizontal"}) == 1;
    switch (r.kind) {
        case Kind::Checker:
            if (const DataNode* c = d.find("cells"))
                r.cells = c->isNumber() ? Vec2{ad::number(*c), ad::number(*c)} : ad::vec2(*c);
            break;
        case Kind::Stripes:
            if (const DataNode* c = d.find("count")) r.count = ad::number(*c);
            if (const DataNode* c = d.find("ratio")) r.ratio = clamp01(ad::number(*c));
            break;
        case Kind::Noise:
            // Cells per side; doubled for each octave, so it stays far from overflowing.
            if (const DataNode* c = d.find("scale"))
                r.scale = std::clamp(ad::integer(*c), 1, 1 << 16);
            if (const DataNode* c = d.find("octaves"))
                r.octaves = std::clamp(ad::integer(*c), 1, 8);
            if (const DataNode* c = d.find("seed")) r.seed = static_cast<uint32_t>(ad::integer(*c));
            break;
        default:
            break;
    }
    if (const DataNode* rects = d.find("rects")) {
        if (!rects->isArray())
            ad::fail(*rects, "expected a list of {\"rect\": [x, y, w, h], \"color\": c}");
        for (auto& item : rects->items()) {
            ad::onlyKeys(item, {"rect", "color"});
            if (!item.find("rect") || !item.find("color"))
                ad::fail(item, "a rect needs \"rect\" and \"color\"");
            r.rects.push_back({ad::vec4(*item.find("rect")), ad::color(*item.find("color"))});
        }
    }
    return r;
}

Image paint(const Recipe& r) {
    const int w = r.w, h = r.h;
    const std::vector<Color>& colors = r.colors;
    Image img(w, h);
    // Calls the pattern with the centre of each pixel in 0..1; for a width of 64 the first u is
    // 0.5 / 64 = 0.0078.
    auto fill = [&](auto&& fn) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.setPixel(x, y, fn((x + 0.5f) / w, (y + 0.5f) / h));
    };
    switch (r.kind) {
        case Kind::Checker:
            fill([&](float u, float v) {
                // Adding column and row numbers makes neighbours differ: with 8 x 8 cells, u = 0.2
                // and v = 0.1 give 1 + 0, the second colour. Three or more colours run in
                // diagonals.
                int i = static_cast<int>(u * r.cells.x) + static_cast<int>(v * r.cells.y);
                return colors[static_cast<size_t>(i) % colors.size()];
            });
            break;
        case Kind::Stripes:
            fill([&](float u, float v) {
                // Horizontal stripes lie across the image, so they vary along v. With a count of
                // 4, u = 0.3 gives 1.2, whose fraction 0.2 is below the default ratio and takes
                // the first colour.
                float t = (r.horizontal ? v : u) * r.count;
                float f = t - std::floor(t);
                if (colors.size() == 2) return f < r.ratio ? colors[0] : colors[1];
                return colors[std::min(static_cast<size_t>(f * colors.size()), colors.size() - 1)];
            });
            break;
        case Kind::Gradient:
            fill([&](float u, float v) {
                // Undoes the half-pixel shift so that the first and last pixels get exactly the
                // end colours: for a width of 64, x = 63 gives 63 / 63 = 1. Horizontal here means
                // the colour changes along u. The max() covers an image one pixel wide or high.
                float t = r.horizontal ? (u * w - 0.5f) / std::max(w - 1, 1)
                                       : (v * h - 0.5f) / std::max(h - 1, 1);
                return colorAlong(colors, t);
            });
            break;
        case Kind::Noise:
            fill([&](float u, float v) {
                float sum = 0, amp = 1, norm = 0;
                for (int o = 0; o < r.octaves; ++o) {
                    // Each octave has twice the cells, half the weight and its own seed. Dividing
                    // by the summed weights, 1 + 0.5 + 0.25 = 1.75 for three octaves, brings the
                    // result back to 0..1.
                    sum += valueNoise(u, v, r.scale << o, r.seed + o) * amp;
                    norm += amp;
                    amp *= 0.5f;
                }
                return colorAlong(colors, sum / norm);
            });
            break;
        case Kind::Radial:
            fill([&](float u, float v) {
                // Doubled so that the middle of each edge reaches 1; the corners come to 1.41,
                // which colorAlong() clamps to the last colour.
                float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
                return colorAlong(colors, d);
            });
            break;
        case Kind::Solid:
            fill([&](float, float) { return colors[0]; });
            break;
    }
    // Later rectangles cover earlier ones, and parts outside the image are clipped. Rounding both
    // edges, rather than a start and a width, lets rectangles that share an edge meet without a
    // gap.
    for (const Rect& rect : r.rects) {
        const Vec4& box = rect.box;
        int x0 = static_cast<int>(std::lround(box.x * w)),
            y0 = static_cast<int>(std::lround(box.y * h));
        int x1 = static_cast<int>(std::lround((box.x + box.z) * w)),
            y1 = static_cast<int>(std::lround((box.y + box.w) * h));
        for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) img.setPixel(x, y, rect.color);
    }
    return img;
}

}  // namespace

std::shared_ptr<Texture> makeProceduralTexture(const DataNode& d) {
    // The description is checked here; the pixels are painted on a worker while loading goes on.
    auto recipe = std::make_shared<const Recipe>(readRecipe(d));
    // The size is passed separately because the pixels may not exist yet. The job holds its own
    // reference to the recipe, which therefore outlives this call.
    auto tex = std::make_shared<Texture>(
        recipe->w, recipe->h, WorkerJobs::run<Image>([recipe] { return paint(*recipe); }),
        d.file() + "#" + d.path());
    applyTextureSampling(*tex, d);
    return tex;
}

}  // namespace nitro
