/*
 * Turns C++ member pointers into records found by name, so that data and callers can reach fields
 * and methods by text. TypeRegistry::add fetches a type's slot and, while it is empty, runs the
 * type's describe() on a builder that writes straight into it. A record keeps the raw bytes of its
 * member pointer beside a captureless lambda that knows the real type and turns the bytes back.
 * Names are unique within a list and a later entry replaces an earlier one, so base() belongs
 * before a type's own overrides.
 */
#pragma once
// Describe<T>: the builder each type's static describe() fills in. Include this (not only
// TypeRegistry.h) where types are described or registered.

#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "core/Log.h"
#include "scene/FieldTraits.h"
#include "scene/TypeRegistry.h"

namespace nitro {

namespace detail {

// Returns false and leaves `out` untouched when the argument holds another type. Numbers convert
// both ways, float to int cutting toward zero: 2.9 gives 2 and -2.9 gives -2. A parameter type
// with no branch here still compiles, but each call with it is refused.
template <class P>
bool convertArg(const MethodArg& arg, P& out) {
    using V = std::decay_t<P>;
    if constexpr (std::is_same_v<V, float>) {
        if (auto* f = std::get_if<float>(&arg)) return out = *f, true;
        if (auto* i = std::get_if<int>(&arg)) return out = static_cast<float>(*i), true;
    } else if constexpr (std::is_same_v<V, int>) {
        if (auto* i = std::get_if<int>(&arg)) return out = *i, true;
        if (auto* f = std::get_if<float>(&arg)) return out = static_cast<int>(*f), true;
    } else if constexpr (std::is_same_v<V, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) return out = *b, true;
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return out = *s, true;
    } else if constexpr (std::is_same_v<V, Vec2>) {
        if (auto* v = std::get_if<Vec2>(&arg)) return out = *v, true;
    } else if constexpr (std::is_same_v<V, Vec3>) {
        if (auto* v = std::get_if<Vec3>(&arg)) return out = *v, true;
    } else if constexpr (std::is_same_v<V, Color>) {
        if (auto* v = std::get_if<Color>(&arg)) return out = *v, true;
    } else if constexpr (std::is_same_v<V, GameObject*>) {
        if (auto* v = std::get_if<GameObject*>(&arg)) return out = *v, true;
    }
    return false;
}

}  // namespace detail

template <class T>
class Describe {
  public:
    // `info` is held by reference and must outlive the builder.
    explicit Describe(TypeInfo& info) : info_(info) {}

    template <class M>
    Describe& field(const char* name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.codec = codecOf<M>();
        // FieldInfo is no template, so the pointer is stored as bytes; the assert stops a build in
        // which they would not fit.
        static_assert(sizeof(member) <= sizeof(f.member));
        std::memcpy(f.member, &member, sizeof(member));
        f.address = [](void* object, const FieldInfo& self) -> void* {
            M T::*m;
            std::memcpy(&m, self.member, sizeof(m));
            return &(static_cast<T*>(object)->*m);
        };
        // Noted before `f` is moved away; range() finds the field by this name.
        last_ = f.name;
        replace(info_.fields, std::move(f));
        return *this;
    }
    // The numbers data may give the field described last, both ends included.
    Describe& range(double min, double max = std::numeric_limits<double>::infinity()) {
        // base() works through a builder of its own, so a range given after it still applies to
        // the field last named on this one.
        for (auto& f : info_.fields)
            if (f.name == last_) {
                f.min = min;
                f.max = max;
            }
        return *this;
    }

    // A method callable by name with no argument or one argument.
    Describe& method(const char* name, void (T::*fn)()) {
        MethodInfo mi = make(name, fn);
        mi.call = [](void* object, const MethodInfo& self, const MethodArg&) {
            void (T::*m)();
            std::memcpy(&m, self.member, sizeof(m));
            (static_cast<T*>(object)->*m)();
            return true;
        };
        replace(info_.methods, std::move(mi));
        return *this;
    }
    template <class A>
    Describe& method(const char* name, void (T::*fn)(A)) {
        MethodInfo mi = make(name, fn);
        mi.call = [](void* object, const MethodInfo& self, const MethodArg& arg) {
            void (T::*m)(A);
            std::memcpy(&m, self.member, sizeof(m));
            std::decay_t<A> value{};
            // A refused argument returns false before the object is touched.
            if (!detail::convertArg(arg, value)) return false;
            (static_cast<T*>(object)->*m)(value);
            return true;
        };
        replace(info_.methods, std::move(mi));
        return *this;
    }

    // Takes over the fields and methods described for a base class.
    template <class B>
    Describe& base() {
        static_assert(std::is_base_of_v<B, T>);
        TypeInfo tmp;
        Describe<B> d(tmp);
        B::describe(d);
        // The copied entries cast the object pointer straight to B, so B must sit at the same
        // address as T.
        for (auto& f : tmp.fields) {
            FieldInfo copy = f;
            replace(info_.fields, std::move(copy));
        }
        for (auto& m : tmp.methods) {
            MethodInfo copy = m;
            replace(info_.methods, std::move(copy));
        }
        return *this;
    }

  private:
    template <class Fn>
    static MethodInfo make(const char* name, Fn fn) {
        MethodInfo mi;
        mi.name = name;
        static_assert(sizeof(fn) <= sizeof(mi.member));
        std::memcpy(mi.member, &fn, sizeof(fn));
        return mi;
    }
    template <class V, class I>
    static void replace(V& list, I item) {
        // Replacing in place keeps the order: fields a, b, then a again leave a first, with the
        // new record.
        for (auto& e : list)
            if (e.name == item.name) {
                e = std::move(item);
                return;
            }
        list.push_back(std::move(item));
    }
    TypeInfo& info_;
    std::string last_;
};

template <class T>
const TypeInfo& TypeRegistry::add(const std::string& name) {
    bool created = false;
    TypeInfo& t = slot(typeid(T), name, created);
    if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>)
        setComponentLifecycle<T>(t);
    // A slot already filled is left as it is, and a type without describe() is registered with no
    // fields or methods.
    if (t.fields.empty() && t.methods.empty()) {
        if constexpr (requires(Describe<T> & d) { T::describe(d); }) {
            Describe<T> d(t);
            T::describe(d);
        }
    }
    return t;
}

template <class E>
void TypeRegistry::addEnum(std::string name,
                           std::initializer_list<std::pair<const char*, int>> values) {
    // Keyed by the C++ type, which is how readEnum looks it up. Clearing makes a repeated call
    // replace the values, not add to them.
    EnumInfo& e = enums_[typeid(E)];
    e.name = std::move(name);
    e.values.clear();
    for (auto& [k, v] : values) e.values.emplace_back(k, v);
}

}  // namespace nitro
