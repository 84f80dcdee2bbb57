#include "render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/AssetData.h"

namespace nitro {

namespace ad = assetdata;

namespace {

uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float lattice(int x, int y, int period, uint32_t seed) {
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
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = lattice(x0, y0, period, seed), b = lattice(x0 + 1, y0, period, seed);
    float c = lattice(x0, y0 + 1, period, seed), d = lattice(x0 + 1, y0 + 1, period, seed);
    return lerpUnclamped(lerpUnclamped(a, b, fx), lerpUnclamped(c, d, fx), fy);
}

Color colorAlong(const std::vector<Color>& stops, float t) {
    if (stops.size() == 1) return stops[0];
    t = clamp01(t) * (stops.size() - 1);
    size_t i = std::min(static_cast<size_t>(t), stops.size() - 2);
    return Color::lerp(stops[i], stops[i + 1], t - i);
}

}  // namespace

void applyTextureSampling(Texture& texture, const DataNode& d) {
    if (const DataNode* f = d.find("filter"))
        texture.setFilterMode(
            static_cast<FilterMode>(ad::choice(*f, {"point", "bilinear", "trilinear"})));
    if (const DataNode* w = d.find("wrap"))
        texture.setWrapMode(static_cast<WrapMode>(ad::choice(*w, {"repeat", "clamp"})));
}

std::shared_ptr<Texture> makeProceduralTexture(const DataNode& d) {
    ad::onlyKeys(d, {"type", "size", "colors", "cells", "count", "direction", "ratio", "scale",
                     "octaves", "seed", "rects", "filter", "wrap"});
    const DataNode* typeNode = d.find("type");
    if (!typeNode) ad::fail(d, "a procedural texture needs a \"type\"");
    enum { Checker, Stripes, Gradient, Noise, Radial, Solid };
    int type =
        ad::choice(*typeNode, {"checker", "stripes", "gradient", "noise", "radial", "solid"});

    int w = 64, h = 64;
    if (const DataNode* s = d.find("size")) {
        Vec2 v = ad::vec2(*s);
        if (!(v.x >= 1 && v.y >= 1 && v.x < 4097 && v.y < 4097))
            ad::fail(*s, "texture size must be 1..4096");
        w = static_cast<int>(v.x);
        h = static_cast<int>(v.y);
    }
    std::vector<Color> colors;
    if (const DataNode* c = d.find("colors")) {
        if (!c->isArray() || c->size() == 0) ad::fail(*c, "expected a list of colours");
        for (auto& item : c->items()) colors.push_back(ad::color(item));
    } else {
        colors = {Color::white(), Color(0.25f, 0.25f, 0.25f)};
    }
    if (colors.size() < 2 && type != Solid) colors.push_back(colors[0]);
    bool horizontal = false;
    if (const DataNode* dir = d.find("direction"))
        horizontal = ad::choice(*dir, {"vertical", "horizontal"}) == 1;

    Image img(w, h);
    auto paint = [&](auto&& fn) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.setPixel(x, y, fn((x + 0.5f) / w, (y + 0.5f) / h));
    };
    switch (type) {
        case Checker: {
            Vec2 cells{8, 8};
            if (const DataNode* c = d.find("cells"))
                cells = c->isNumber() ? Vec2{ad::number(*c), ad::number(*c)} : ad::vec2(*c);
            paint([&](float u, float v) {
                int i = static_cast<int>(u * cells.x) + static_cast<int>(v * cells.y);
                return colors[static_cast<size_t>(i) % colors.size()];
            });
            break;
        }
        case Stripes: {
            float count = d.find("count") ? ad::number(*d.find("count")) : 4;
            float ratio = d.find("ratio") ? clamp01(ad::number(*d.find("ratio"))) : 0.5f;
            paint([&](float u, float v) {
                float t = (horizontal ? v : u) * count;
                float f = t - std::floor(t);
                if (colors.size() == 2) return f < ratio ? colors[0] : colors[1];
                return colors[std::min(static_cast<size_t>(f * colors.size()), colors.size() - 1)];
            });
            break;
        }
        case Gradient:
            paint([&](float u, float v) {
                float t = horizontal ? (u * w - 0.5f) / std::max(w - 1, 1)
                                     : (v * h - 0.5f) / std::max(h - 1, 1);
                return colorAlong(colors, t);
            });
            break;
        case Noise: {
            // Cells per side; doubled for each octave, so it stays far from overflowing.
            int scale = d.find("scale") ? std::clamp(ad::integer(*d.find("scale")), 1, 1 << 16) : 8;
            int octaves = d.find("octaves") ? std::clamp(ad::integer(*d.find("octaves")), 1, 8) : 3;
            uint32_t seed =
                d.find("seed") ? static_cast<uint32_t>(ad::integer(*d.find("seed"))) : 1u;
            paint([&](float u, float v) {
                float sum = 0, amp = 1, norm = 0;
                for (int o = 0; o < octaves; ++o) {
                    sum += valueNoise(u, v, scale << o, seed + o) * amp;
                    norm += amp;
                    amp *= 0.5f;
                }
                return colorAlong(colors, sum / norm);
            });
            break;
        }
        case Radial:
            paint([&](float u, float v) {
                float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
                return colorAlong(colors, r);
            });
            break;
        case Solid:
            paint([&](float, float) { return colors[0]; });
            break;
    }

    if (const DataNode* rects = d.find("rects")) {
        if (!rects->isArray())
            ad::fail(*rects, "expected a list of {\"rect\": [x, y, w, h], \"color\": c}");
        for (auto& r : rects->items()) {
            ad::onlyKeys(r, {"rect", "color"});
            if (!r.find("rect") || !r.find("color"))
                ad::fail(r, "a rect needs \"rect\" and \"color\"");
            Vec4 box = ad::vec4(*r.find("rect"));
            Color c = ad::color(*r.find("color"));
            int x0 = static_cast<int>(std::lround(box.x * w)),
                y0 = static_cast<int>(std::lround(box.y * h));
            int x1 = static_cast<int>(std::lround((box.x + box.z) * w)),
                y1 = static_cast<int>(std::lround((box.y + box.w) * h));
            for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
                for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) img.setPixel(x, y, c);
        }
    }

    auto tex = std::make_shared<Texture>(std::move(img));
    applyTextureSampling(*tex, d);
    return tex;
}

}  // namespace nitro
