/*
 * Resolves a component's colour at run time by trying three sources in a fixed order: accessors
 * registered for its type, the ColorTarget interface, then a described field. Queries, reads and
 * writes probe in the same order, so a write lands where the read came from.
 */
#include "tween/ColorAccess.h"

#include <unordered_map>

#include "scene/Component.h"
#include "scene/Describe.h"

namespace nitro {

namespace {

struct Accessors {
    ColorAccess::Getter get;
    ColorAccess::Setter set;
};

std::unordered_map<std::type_index, Accessors>& registry() {
    static std::unordered_map<std::type_index, Accessors> r;
    return r;
}

// typeid on a reference yields the dynamic type, so a class derived from a registered one is not
// matched here and falls through to the next source.
const Accessors* registered(const Component& c) {
    auto it = registry().find(typeid(c));
    return it == registry().end() ? nullptr : &it->second;
}

// The described "color" field of the component's type, if it is a Color.
Color* colorField(const Component& c) {
    const TypeInfo* t = c.typeInfo();
    if (!t) return nullptr;
    const FieldInfo* f = t->field("color");
    // The type name is compared before the cast below, because a "color" field of another type
    // would otherwise be accessed as a Color.
    if (!f || !f->codec || f->codec->typeName != FieldTraits<Color>::name) return nullptr;
    return static_cast<Color*>(f->addressIn(const_cast<Component*>(&c)));
}

}  // namespace

void ColorAccess::registerType(std::type_index type, Getter get, Setter set) {
    registry()[type] = Accessors{std::move(get), std::move(set)};
}

void ColorAccess::unregisterType(std::type_index type) { registry().erase(type); }

bool ColorAccess::hasColor(const Component& c) {
    return registered(c) || dynamic_cast<const ColorTarget*>(&c) || colorField(c);
}

Color ColorAccess::get(const Component& c) {
    if (const Accessors* a = registered(c)) return a->get(c);
    if (auto* t = dynamic_cast<const ColorTarget*>(&c)) return t->tweenColor();
    if (Color* f = colorField(c)) return *f;
    return Color::white();
}

void ColorAccess::set(Component& c, Color color) {
    if (const Accessors* a = registered(c)) return a->set(c, color);
    if (auto* t = dynamic_cast<ColorTarget*>(&c)) return t->setTweenColor(color);
    if (Color* f = colorField(c)) *f = color;
}

}  // namespace nitro
