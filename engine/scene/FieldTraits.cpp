/*
 * Turns parsed data nodes into typed values and rejects what does not fit, naming the node at
 * fault through ctx.fail. FieldInfo::read serves a described field: it checks the range, then has
 * the field's codec write at the member's address. readRecord does this for each member of an
 * object. ctx.fail does not return, and the readers rely on that: the code after a check assumes
 * that it held.
 */
#include "scene/FieldTraits.h"

#include <cmath>
#include <limits>

#include "core/Text.h"
#include "scene/Describe.h"

namespace nitro::detail {

float readFloat(const DataNode& n, LoadContext& ctx) {
    if (!n.isNumber()) ctx.fail(n, "expected a number, found " + n.kindName());
    double v = n.asNumber();
    // Checked while still a double, since converting a value beyond float's range is undefined.
    if (std::fabs(v) > std::numeric_limits<float>::max())
        ctx.fail(n, "the number " + toText(v) + " is too large");
    return static_cast<float>(v);
}

int readInt(const DataNode& n, LoadContext& ctx) {
    if (!n.isNumber()) ctx.fail(n, "expected a whole number, found " + n.kindName());
    double v = n.asNumber();
    // 3.0 passes and 3.5 does not. Both int limits are exact as doubles, so the ends themselves
    // are accepted.
    if (v != std::floor(v) || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max())
        ctx.fail(n, "expected a whole number from " + toText(std::numeric_limits<int>::min()) +
                        " to " + toText(std::numeric_limits<int>::max()) + ", found " + toText(v));
    return static_cast<int>(v);
}

// `out` needs room for `count` floats. The length is checked before the first write, but a bad
// element leaves those before it written.
void readFloats(const DataNode& n, LoadContext& ctx, float* out, size_t count, const char* what) {
    if (!n.isArray() || n.size() != count)
        ctx.fail(n, std::string("expected ") + what + ", found " + n.kindName());
    for (size_t i = 0; i < count; ++i) out[i] = readFloat(n[i], ctx);
}

int readEnum(const DataNode& n, LoadContext& ctx, std::type_index type) {
    // A number is not matched against the registered values, so it also works for an enumeration
    // that has none.
    if (n.isNumber()) return readInt(n, ctx);
    const EnumInfo* e = TypeRegistry::instance().enumOf(type);
    if (!n.isString()) ctx.fail(n, "expected an enumeration name or number, found " + n.kindName());
    if (!e) ctx.fail(n, "this enumeration has no registered names; use its number");
    if (const int* v = e->valueOf(n.asString())) return *v;
    std::string names;
    for (auto& [k, v] : e->values) names += (names.empty() ? "" : ", ") + k;
    ctx.fail(n, "unknown " + e->name + " \"" + n.asString() + "\" (one of: " + names + ")");
}

uint32_t readLayerMask(const DataNode& n, LoadContext& ctx) {
    if (n.isNumber()) {
        double v = n.asNumber();
        if (v != std::floor(v) || v < 0 || v > 0xffffffffu)
            ctx.fail(n, "expected a mask of 32 bits (0 to 4294967295), found " + toText(v));
        return static_cast<uint32_t>(v);
    }
    if (n.isString() && n.asString() == "Everything") return 0xffffffffu;
    if (n.isString() && n.asString() == "Nothing") return 0;
    if (!n.isArray()) ctx.fail(n, "expected a list of layer names");
    // An empty list gives 0 and a repeated name changes nothing. Layers 0 and 3 give 1 | 8 = 9; a
    // layer must be below 32 for the shift.
    uint32_t mask = 0;
    for (auto& item : n.items()) {
        if (!item.isString()) ctx.fail(item, "expected a layer name");
        int layer = LayerMask::nameToLayer(item.asString());
        if (layer < 0) ctx.fail(item, "unknown layer \"" + item.asString() + "\"");
        mask |= 1u << layer;
    }
    return mask;
}

// Fields the data leaves out keep what `dst` already held, so it must come in with its defaults
// set.
void readRecord(void* dst, const TypeInfo& type, const DataNode& n, LoadContext& ctx) {
    if (!n.isObject()) ctx.fail(n, "expected an object, found " + n.kindName());
    for (auto& [key, value] : n.members()) {
        const FieldInfo* f = type.field(key);
        if (!f) ctx.fail(value, "unknown field \"" + key + "\"");
        f->read(dst, value, ctx);
    }
}

Quat readRotation(const DataNode& n, LoadContext& ctx) {
    if (n.isObject()) {
        float q[4] = {0, 0, 0, 1};
        const char* keys[4] = {"x", "y", "z", "w"};
        for (int i = 0; i < 4; ++i) {
            const DataNode* c = n.find(keys[i]);
            if (!c) ctx.fail(n, "a quaternion needs x, y, z and w");
            q[i] = readFloat(*c, ctx);
        }
        // Normalised so that written values need not have unit length: (0, 0, 0, 2) becomes (0, 0,
        // 0, 1).
        return Quat{q[0], q[1], q[2], q[3]}.normalized();
    }
    Vec3 e;
    // Relies on x, y and z lying side by side in Vec3.
    readFloats(n, ctx, &e.x, 3, "Euler angles [x, y, z] in degrees");
    return Quat::euler(e);
}

Color readColor(const DataNode& n, LoadContext& ctx) {
    if (n.isString()) {
        const std::string& s = n.asString();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Reads the two digits at `i`: "#ff8000" gives 1, 128 / 255 (about 0.502) and 0, with
            // alpha 1 for want of a fourth pair.
            auto hex = [&](size_t i) {
                return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
            };
            // A throw from stoi falls through to the failure below, which names the node and the
            // accepted forms.
            try {
                return Color{hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
            } catch (...) {
            }
        }
        ctx.fail(n, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
    }
    if (!n.isArray() || (n.size() != 3 && n.size() != 4))
        ctx.fail(n, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
    Color c;
    c.r = readFloat(n[0], ctx);
    c.g = readFloat(n[1], ctx);
    c.b = readFloat(n[2], ctx);
    c.a = n.size() == 4 ? readFloat(n[3], ctx) : 1.0f;
    return c;
}

}  // namespace nitro::detail

namespace nitro {

void FieldInfo::read(void* object, const DataNode& value, LoadContext& ctx) const {
    // Both ends are allowed. Only a plain number is compared here; the elements of a list reach
    // the codec without a range check.
    if (value.isNumber() && (value.asNumber() < min || value.asNumber() > max))
        ctx.fail(value, name + " is " +
                            (max == std::numeric_limits<double>::infinity()
                                 ? "at least " + toText(min)
                                 : "from " + toText(min) + " to " + toText(max)) +
                            ", found " + toText(value.asNumber()));
    codec->read(addressIn(object), value, ctx);
}

}  // namespace nitro
