#pragma once
// How colour and alpha tweens read and write the colour of a component, without the tween
// module knowing the component types that have one (renderers, text meshes, sprites).
//
// A component type takes part in one of three ways, looked up in this order:
//   1. an accessor pair registered for its exact type:
//        ColorAccess::registerType<MeshRenderer>(
//            [](const MeshRenderer& r) { return r.material()->color("_Color"); },
//            [](MeshRenderer& r, Color c) { r.materialInstance()->setColor("_Color", c); });
//   2. the ColorTarget interface, implemented by the component itself;
//   3. a described field named "color" of type Color (see Describe<T>::field).
// Anything else has no colour and is left alone by colour tweens.

#include <functional>
#include <typeindex>

#include "core/Math.h"

namespace nitro {

class Component;

// A component whose colour can be tweened. Implementations that hold several colours (a
// renderer with several materials) return the first and set them all.
class ColorTarget {
  public:
    virtual ~ColorTarget() = default;
    virtual Color tweenColor() const = 0;
    virtual void setTweenColor(Color color) = 0;
};

class ColorAccess {
  public:
    using Getter = std::function<Color(const Component&)>;
    using Setter = std::function<void(Component&, Color)>;

    // Registers (or replaces) the accessors of one component type. Call it from the owning
    // module's registration function, once per process.
    static void registerType(std::type_index type, Getter get, Setter set);
    template <class T>
    static void registerType(std::function<Color(const T&)> get,
                             std::function<void(T&, Color)> set) {
        registerType(
            typeid(T), [get](const Component& c) { return get(static_cast<const T&>(c)); },
            [set](Component& c, Color v) { set(static_cast<T&>(c), v); });
    }
    static void unregisterType(std::type_index type);

    // Whether `c` has a colour the tweens can change.
    static bool hasColor(const Component& c);
    // The colour of `c` (white if it has none).
    static Color get(const Component& c);
    // Sets the colour of `c`; does nothing if it has none.
    static void set(Component& c, Color color);
};

}  // namespace nitro
