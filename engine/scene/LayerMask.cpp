/*
 * Translates between layer names and bit positions using one shared table, in which the index of a
 * name is its layer number.
 */
#include "scene/LayerMask.h"

namespace nitro {

namespace {
std::vector<std::string>& names() {
    static std::vector<std::string> n = {"Default", "TransparentFX", "Ignore Raycast",
                                         "",        "Water",         "UI"};
    return n;
}
}  // namespace

int LayerMask::nameToLayer(std::string_view name) {
    auto& n = names();
    // The empty test keeps unnamed slots from matching an empty name.
    for (size_t i = 0; i < n.size() && i < 32; ++i)
        if (!n[i].empty() && n[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::layerToName(int layer) {
    auto& n = names();
    return layer >= 0 && static_cast<size_t>(layer) < n.size() ? n[layer] : std::string();
}

LayerMask LayerMask::getMask(std::initializer_list<std::string_view> list) {
    uint32_t m = 0;
    for (auto s : list) {
        int l = nameToLayer(s);
        // Unknown names add no bit. With the initial table, Water (4) and UI (5) give 16 + 32 =
        // 48.
        if (l >= 0) m |= 1u << l;
    }
    return LayerMask(m);
}

void LayerMask::setNames(std::vector<std::string> n) {
    if (n.size() > 32) n.resize(32);
    names() = std::move(n);
}

}  // namespace nitro
