/*
 * Converts between Key values and their names through one table indexed by the enum's value.
 */
#include "input/Key.h"

#include <array>

namespace nitro {

namespace {
const std::array<const char*, static_cast<size_t>(Key::Count)>& names() {
    // The order must match the Key enum, since the position is the key. The array's size rejects
    // surplus names, but a missing one would compile and leave a null pointer at the end.
    static const std::array<const char*, static_cast<size_t>(Key::Count)> n = {
        "None",        "UpArrow",    "DownArrow", "LeftArrow", "RightArrow", "RightControl",
        "LeftControl", "RightShift", "LeftShift", "Space",     "Return",     "Escape",
        "Backspace",   "Tab",        "A",         "B",         "C",          "D",
        "E",           "F",          "G",         "H",         "I",          "J",
        "K",           "L",          "M",         "N",         "O",          "P",
        "Q",           "R",          "S",         "T",         "U",          "V",
        "W",           "X",          "Y",         "Z",         "Alpha0",     "Alpha1",
        "Alpha2",      "Alpha3",     "Alpha4",    "Alpha5",    "Alpha6",     "Alpha7",
        "Alpha8",      "Alpha9",     "F1",        "F2",        "F3",         "F4",
        "F5",          "F6",         "F7",        "F8",        "F9",         "F10",
        "F11",         "F12"};
    return n;
}
}  // namespace

// The match is exact, including case. The search starts at 1 because "None" and an unknown name
// give the same result.
Key keyFromName(std::string_view name) {
    auto& n = names();
    for (size_t i = 1; i < n.size(); ++i)
        if (name == n[i]) return static_cast<Key>(i);
    return Key::None;
}

// A value outside the table, such as Key::Count, reads as "None".
std::string keyName(Key key) {
    auto i = static_cast<size_t>(key);
    return i < names().size() ? names()[i] : "None";
}

}  // namespace nitro
