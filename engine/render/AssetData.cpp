/*
 * Turns parsed data nodes into typed values, or throws a DataError that points at the offending
 * node. Each reader checks the node's kind before converting it. The vector readers go through
 * floats() and number(), and choice() goes through string(), so nested values get the same checks
 * and report their own path.
 */
#include "render/AssetData.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "core/Text.h"

namespace nitro::assetdata {

void fail(const DataNode& at, const std::string& message) {
    throw DataError(at.file(), at.path(), message);
}

float number(const DataNode& n) {
    if (!n.isNumber()) fail(n, "expected a number, found " + n.kindName());
    double v = n.asNumber();
    // Checked before the cast, because converting a double beyond float's range is undefined.
    if (std::fabs(v) > std::numeric_limits<float>::max())
        fail(n, "the number " + toText(v) + " is too large");
    return static_cast<float>(v);
}

int integer(const DataNode& n) {
    if (!n.isNumber()) fail(n, "expected a whole number, found " + n.kindName());
    double v = n.asNumber();
    // 3.0 passes and 2.5 does not. The limits are compared as doubles, which hold every int
    // exactly, so the cast below cannot overflow.
    if (v != std::floor(v) || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max())
        fail(n, "expected a whole number from " + toText(std::numeric_limits<int>::min()) + " to " +
                    toText(std::numeric_limits<int>::max()) + ", found " + toText(v));
    return static_cast<int>(v);
}

bool boolean(const DataNode& n) {
    if (!n.isBool()) fail(n, "expected true or false, found " + n.kindName());
    return n.asBool();
}

const std::string& string(const DataNode& n) {
    if (!n.isString()) fail(n, "expected a string, found " + n.kindName());
    return n.asString();
}

// `out` needs room for `count` floats. The length must match exactly: [1, 2] is refused where
// three numbers are expected.
static void floats(const DataNode& n, float* out, size_t count, const char* what) {
    if (!n.isArray() || n.size() != count) fail(n, std::string("expected ") + what);
    for (size_t i = 0; i < count; ++i) out[i] = number(n[i]);
}

Vec2 vec2(const DataNode& n) {
    Vec2 v;
    floats(n, &v.x, 2, "[x, y]");
    return v;
}

Vec3 vec3(const DataNode& n) {
    Vec3 v;
    floats(n, &v.x, 3, "[x, y, z]");
    return v;
}

Vec4 vec4(const DataNode& n) {
    Vec4 v;
    floats(n, &v.x, 4, "[x, y, z, w]");
    return v;
}

Color color(const DataNode& n) {
    const char* expected = "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]";
    if (n.isString()) {
        const std::string& s = n.asString();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            // i walks the hex pairs after the '#' and k the channels: "#ff8000" gives 1, 128/255
            // (about 0.5) and 0, while alpha keeps its preset 1.
            for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
                // Both digits are tested first because std::stoi would accept a sign or a space,
                // or stop early at a bad second character. The unsigned char cast is required,
                // since isxdigit is undefined for negative values.
                int hi = std::isxdigit(static_cast<unsigned char>(s[i])),
                    lo = std::isxdigit(static_cast<unsigned char>(s[i + 1]));
                if (!hi || !lo) fail(n, expected);
                c[k] = static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
            }
            return {c[0], c[1], c[2], c[3]};
        }
        fail(n, expected);
    }
    if (!n.isArray() || (n.size() != 3 && n.size() != 4)) fail(n, expected);
    // Array channels are used as they are, without the division by 255; a missing alpha means 1.
    return {number(n[0]), number(n[1]), number(n[2]), n.size() == 4 ? number(n[3]) : 1.0f};
}

void onlyKeys(const DataNode& n, std::initializer_list<std::string_view> known) {
    if (!n.isObject()) fail(n, "expected an object, found " + n.kindName());
    for (auto& [key, value] : n.members()) {
        bool ok = false;
        for (auto k : known) ok = ok || k == key;
        if (!ok) {
            std::string list;
            for (auto k : known) list += (list.empty() ? "" : ", ") + std::string(k);
            // Reported at the member's value rather than at the object, so the path leads to the
            // unknown key itself.
            fail(value, "unknown key \"" + key + "\" (known: " + list + ")");
        }
    }
}

// The result is the position in `names`, so a caller that maps it to an enum must list the names
// in the enum's order. Matching is exact, including case.
int choice(const DataNode& n, std::initializer_list<std::string_view> names) {
    const std::string& s = string(n);
    int i = 0;
    for (auto name : names) {
        if (name == s) return i;
        ++i;
    }
    std::string list;
    for (auto name : names) list += (list.empty() ? "" : ", ") + std::string(name);
    fail(n, "unknown value \"" + s + "\" (one of: " + list + ")");
}

}  // namespace nitro::assetdata
