/*
 * Binds data nodes to typed C++ values, choosing the reader for each field type at compile time.
 * Scalar and maths types hand the parsing to functions in detail, while containers call the reader
 * of their element type, so a vector of arrays resolves by recursion. Unsuitable data ends in
 * LoadContext::fail, which throws, so a value may be left partly written when a later element is
 * rejected. codecOf packs the reader, its display name and the reference depth of a type into one
 * FieldCodec, through which callers can fill a field without knowing its type.
 */
#pragma once
// How each C++ field type is read from scene data. Add a specialisation of FieldTraits for a
// new kind of value; described records (types with a static describe and no component base)
// and enums with registered names work without one.

#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Math.h"
#include "scene/Asset.h"
#include "scene/DataNode.h"
#include "scene/GameObject.h"
#include "scene/LayerMask.h"
#include "scene/LoadContext.h"
#include "scene/Ref.h"
#include "scene/Transform.h"
#include "scene/TypeRegistry.h"

namespace nitro {

// Declared but not defined, so a field of an unsupported type stops the build instead of failing
// at load time. Enable is the slot where the enable_if conditions of the enum, asset and record
// specialisations go.
template <class T, class Enable = void>
struct FieldTraits;

namespace detail {
float readFloat(const DataNode& n, LoadContext& ctx);
int readInt(const DataNode& n, LoadContext& ctx);
void readFloats(const DataNode& n, LoadContext& ctx, float* out, size_t count, const char* what);
int readEnum(const DataNode& n, LoadContext& ctx, std::type_index type);
uint32_t readLayerMask(const DataNode& n, LoadContext& ctx);
void readRecord(void* dst, const TypeInfo& type, const DataNode& n, LoadContext& ctx);
Quat readRotation(const DataNode& n, LoadContext& ctx);
Color readColor(const DataNode& n, LoadContext& ctx);
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static constexpr const char* name = "bool";
    static void read(bool& v, const DataNode& n, LoadContext& ctx) {
        // fail never returns, so asBool below is reached only with a boolean node.
        if (!n.isBool()) ctx.fail(n, "expected true or false, found " + n.kindName());
        v = n.asBool();
    }
};
template <>
struct FieldTraits<int> {
    static constexpr const char* name = "int";
    static void read(int& v, const DataNode& n, LoadContext& ctx) { v = detail::readInt(n, ctx); }
};
template <>
struct FieldTraits<float> {
    static constexpr const char* name = "float";
    static void read(float& v, const DataNode& n, LoadContext& ctx) {
        v = detail::readFloat(n, ctx);
    }
};
template <>
struct FieldTraits<double> {
    static constexpr const char* name = "double";
    static void read(double& v, const DataNode& n, LoadContext& ctx) {
        // The number passes through float and is then widened, so a double field holds float
        // precision.
        v = detail::readFloat(n, ctx);
    }
};
template <>
struct FieldTraits<std::string> {
    static constexpr const char* name = "string";
    static void read(std::string& v, const DataNode& n, LoadContext& ctx) {
        if (!n.isString()) ctx.fail(n, "expected a string, found " + n.kindName());
        v = n.asString();
    }
};
template <>
struct FieldTraits<Vec2> {
    static constexpr const char* name = "Vec2";
    static void read(Vec2& v, const DataNode& n, LoadContext& ctx) {
        // readFloats writes through a pointer to the first member, so x and y must stay adjacent
        // floats in this order. Vec3 and Vec4 rely on the same layout.
        detail::readFloats(n, ctx, &v.x, 2, "[x, y]");
    }
};
template <>
struct FieldTraits<Vec3> {
    static constexpr const char* name = "Vec3";
    static void read(Vec3& v, const DataNode& n, LoadContext& ctx) {
        detail::readFloats(n, ctx, &v.x, 3, "[x, y, z]");
    }
};
template <>
struct FieldTraits<Vec4> {
    static constexpr const char* name = "Vec4";
    static void read(Vec4& v, const DataNode& n, LoadContext& ctx) {
        detail::readFloats(n, ctx, &v.x, 4, "[x, y, z, w]");
    }
};
template <>
struct FieldTraits<Quat> {
    static constexpr const char* name = "Quat";
    static void read(Quat& v, const DataNode& n, LoadContext& ctx) {
        v = detail::readRotation(n, ctx);
    }
};
template <>
struct FieldTraits<Color> {
    static constexpr const char* name = "Color";
    static void read(Color& v, const DataNode& n, LoadContext& ctx) {
        v = detail::readColor(n, ctx);
    }
};
template <>
struct FieldTraits<LayerMask> {
    static constexpr const char* name = "LayerMask";
    static void read(LayerMask& v, const DataNode& n, LoadContext& ctx) {
        v.value = detail::readLayerMask(n, ctx);
    }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* name = "enum";
    static void read(E& v, const DataNode& n, LoadContext& ctx) {
        // readEnum is not a template: typeid(E) tells it which enum the node belongs to, and the
        // int it returns is cast back to E.
        v = static_cast<E>(detail::readEnum(n, ctx, typeid(E)));
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr const char* name = "array";
    static void read(std::vector<T>& v, const DataNode& n, LoadContext& ctx) {
        if (!n.isArray()) ctx.fail(n, "expected an array, found " + n.kindName());
        // Clearing before resizing gives freshly initialised elements; resizing alone would keep
        // old ones for the readers to write over.
        v.clear();
        v.resize(n.size());
        for (size_t i = 0; i < n.size(); ++i) FieldTraits<T>::read(v[i], n[i], ctx);
    }
};

template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
    static constexpr const char* name = "fixed array";
    static void read(std::array<T, N>& v, const DataNode& n, LoadContext& ctx) {
        // The length must match exactly: with N = 3, both two and four items are rejected. The
        // kind is tested first, so size is only compared for an array.
        if (!n.isArray() || n.size() != N)
            ctx.fail(n, "expected an array of " + std::to_string(N) + " items");
        for (size_t i = 0; i < N; ++i) FieldTraits<T>::read(v[i], n[i], ctx);
    }
};

// References to objects by path: a GameObject, its Transform or one of its components.
template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr const char* name = "reference";
    static void read(Ref<T>& v, const DataNode& n, LoadContext& ctx) {
        // Null is a valid value and clears the reference. For other nodes resolveObject throws
        // when nothing matches, which is why go is used below without a null check.
        if (n.isNull()) {
            v = nullptr;
            return;
        }
        GameObject* go = ctx.resolveObject(n);
        if constexpr (std::is_same_v<T, GameObject>) {
            v = go;
        } else if constexpr (std::is_same_v<T, Transform>) {
            v = &go->transform();
        } else {
            // The lookup uses dynamic_cast, so T may be a base class. If several components match,
            // the one added first is taken.
            T* c = go->getComponent<T>();
            if (!c)
                ctx.fail(n, "object \"" + go->name() + "\" has no " +
                                TypeRegistry::instance().typeOf<T>().name);
            v = c;
        }
    }
};

// Assets by path or inline description.
template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static constexpr const char* name = "asset";
    static void read(std::shared_ptr<T>& v, const DataNode& n, LoadContext& ctx) {
        if (n.isNull()) {
            v = nullptr;
            return;
        }
        // A string is taken as a path and any other non-null node as an inline description. Both
        // calls receive typeid(T), so the cache knows which kind of asset is wanted.
        std::shared_ptr<Asset> a = n.isString() ? ctx.assets().load(typeid(T), n.asString(), n)
                                                : ctx.assets().loadInline(typeid(T), n);
        // The cache hands back the Asset base, so the kind is checked here. A null result and an
        // asset of another class both end in the failure below.
        v = std::dynamic_pointer_cast<T>(a);
        if (!v) ctx.fail(n, "the asset is not of the expected kind");
    }
};

// Described plain records (for example a threshold table entry).
template <class T>
concept DescribedRecord = requires(Describe<T>& d) {
    T::describe(d);
}
&&!std::is_base_of_v<Component, T>;

template <class T>
struct FieldTraits<T, std::enable_if_t<DescribedRecord<T>>> {
    static constexpr const char* name = "record";
    static void read(T& v, const DataNode& n, LoadContext& ctx) {
        // readRecord sees only a void pointer, so it needs the TypeInfo of T to find the fields.
        // It is requested from the registry on each read.
        detail::readRecord(&v, TypeRegistry::instance().add<T>(""), n, ctx);
    }
};

// Counts the levels from a field down to a Ref: Ref<T> is 1, a vector of Ref<T> is 2, and an array
// of such vectors is 3. Types without a reference give 0, and so does a record holding a Ref,
// because this template does not look inside records.
template <class T>
struct RefDepth {
    static constexpr int value = 0;
};
template <class T>
struct RefDepth<Ref<T>> {
    static constexpr int value = 1;
};
template <class T>
struct RefDepth<std::vector<T>> {
    // Zero has to stay zero: adding one unconditionally would give a vector of int depth 1, the
    // same as a single reference.
    static constexpr int value = RefDepth<T>::value ? RefDepth<T>::value + 1 : 0;
};
template <class T, size_t N>
struct RefDepth<std::array<T, N>> {
    static constexpr int value = RefDepth<T>::value ? RefDepth<T>::value + 1 : 0;
};

// Returns the address of a static that exists once per T, so the pointer stays valid and callers
// must not delete it.
template <class T>
const FieldCodec* codecOf() {
    static const FieldCodec codec{FieldTraits<T>::name,
                                  [](void* dst, const DataNode& n, LoadContext& ctx) {
                                      // The type is erased here: dst must point to a live T, the
                                      // same T that codecOf was called with, since nothing checks
                                      // the cast.
                                      FieldTraits<T>::read(*static_cast<T*>(dst), n, ctx);
                                  },
                                  RefDepth<T>::value};
    return &codec;
}

}  // namespace nitro
