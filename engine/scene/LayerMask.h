#pragma once
// Layers (0..31) are named in assets/build.json; a mask is a bit set of layers.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace nitro {

struct LayerMask {
    uint32_t value = 0xffffffffu;
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t v) : value(v) {}
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    bool operator==(const LayerMask&) const = default;

    // -1 if no layer has that name.
    static int nameToLayer(std::string_view name);
    static std::string layerToName(int layer);
    static LayerMask getMask(std::initializer_list<std::string_view> names);
    static void setNames(std::vector<std::string> names);  // index = layer
};

}  // namespace nitro
