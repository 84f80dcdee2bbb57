#pragma once
// Reflection: what scene data may set on a type (fields) and what may be called on it by name
// (methods: timed calls, messages, tween callbacks).
//
//   void trafficCar::describe(Describe<trafficCar>& d) {
//       d.field("speed", &trafficCar::speed).method("StopCar", &trafficCar::StopCar);
//   }
//
// Types are registered explicitly, once per library (registerEngineTypes() and the games' own).

#include <concepts>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "scene/Component.h"
#include "scene/MethodArg.h"

namespace nitro {

class Component;
class DataNode;
class LoadContext;

// Reads one C++ type from data.
struct FieldCodec {
    std::string typeName;
    void (*read)(void* dst, const DataNode& node, LoadContext& ctx) = nullptr;
    // 1 for an object reference, 2 for a list of them, 0 for anything else; references are
    // checked against the data when it is compiled.
    int refDepth = 0;
};

struct FieldInfo {
    std::string name;
    const FieldCodec* codec = nullptr;
    void* (*address)(void* object, const FieldInfo& self) = nullptr;
    alignas(std::max_align_t) unsigned char member[16] = {};
    // The numbers data may give a numeric field (inclusive); others are a data error.
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    void* addressIn(void* object) const { return address(object, *this); }
    // Sets the field of `object` from data, checking the range. Throws DataError.
    void read(void* object, const DataNode& value, LoadContext& ctx) const;
};

struct MethodInfo {
    std::string name;
    // Returns false if the argument cannot be converted to the parameter.
    bool (*call)(void* object, const MethodInfo& self, const MethodArg& arg) = nullptr;
    alignas(std::max_align_t) unsigned char member[16] = {};
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    Component* (*create)() = nullptr;  // null for plain data records
    // For objects kept for reuse (ObjectPool): ends the component's life but keeps its
    // memory, starts a new one in such memory, and gives kept memory back.
    void* (*destroyKeepingMemory)(Component*) = nullptr;  // gives the memory
    Component* (*createAt)(void* memory) = nullptr;
    void (*freeMemory)(void* memory) = nullptr;
    uint32_t hooks = 0;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    const int* valueOf(std::string_view n) const;
};

template <class T>
class Describe;

class TypeRegistry {
  public:
    static TypeRegistry& instance();

    // Registers T under `name` (idempotent); runs T::describe if T has one. Defined in
    // Describe.h, which registration code includes.
    template <class T>
    const TypeInfo& add(const std::string& name);
    template <class E>
    void addEnum(std::string name, std::initializer_list<std::pair<const char*, int>> values);

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    // The registered type of T; types never registered (test behaviours) are registered on
    // first use under their C++ name.
    template <class T>
    const TypeInfo& typeOf();
    const EnumInfo* enumOf(std::type_index type) const;
    std::vector<std::string> typeNames() const;

  private:
    TypeInfo& slot(std::type_index type, const std::string& name, bool& created);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
};

// A component type whose lists should keep their storage when its memory is reused
// (ObjectPool) says what it keeps: `KeptStorage keepStorage()`, called as the component ends,
// hands over its emptied buffers, and `void reuseStorage(KeptStorage&&)` gives them to the next
// component made in the same memory, before any field is read.
template <class T>
concept KeepsStorage = requires(T& t, typename T::KeptStorage&& kept) {
    { t.keepStorage() } -> std::same_as<typename T::KeptStorage>;
    t.reuseStorage(std::move(kept));
};

// Where in kept memory its storage waits (the pool links kept memory through the bytes before).
inline constexpr size_t kKeptStorageOffset = alignof(std::max_align_t);

template <class T>
typename T::KeptStorage* keptStorageIn(void* memory) {
    return std::launder(reinterpret_cast<typename T::KeptStorage*>(
        static_cast<unsigned char*>(memory) + kKeptStorageOffset));
}

// Fills in how components of type T are made, unmade and reused.
template <class T>
void setComponentLifecycle(TypeInfo& t) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    t.create = []() -> Component* { return new T(); };
    if constexpr (KeepsStorage<T>) {
        using Kept = typename T::KeptStorage;
        static_assert(sizeof(T) >= kKeptStorageOffset + sizeof(Kept) &&
                      alignof(Kept) <= kKeptStorageOffset);
        t.destroyKeepingMemory = [](Component* c) -> void* {
            T* object = static_cast<T*>(c);
            Kept kept = object->keepStorage();
            object->~T();
            new (static_cast<unsigned char*>(static_cast<void*>(object)) + kKeptStorageOffset)
                Kept(std::move(kept));
            return object;
        };
        t.createAt = [](void* memory) -> Component* {
            Kept* kept = keptStorageIn<T>(memory);
            Kept storage(std::move(*kept));
            kept->~Kept();
            T* object = new (memory) T();
            object->reuseStorage(std::move(storage));
            return object;
        };
        t.freeMemory = [](void* memory) {
            keptStorageIn<T>(memory)->~Kept();
            ::operator delete(memory);
        };
    } else {
        t.destroyKeepingMemory = [](Component* c) -> void* {
            T* object = static_cast<T*>(c);
            object->~T();
            return object;
        };
        t.createAt = [](void* memory) -> Component* { return new (memory) T(); };
        t.freeMemory = [](void* memory) { ::operator delete(memory); };
    }
    t.hooks = hookMaskOf<T>();
}

template <class T>
const TypeInfo& TypeRegistry::typeOf() {
    auto it = byType_.find(typeid(T));
    if (it != byType_.end()) return *it->second;
    bool created = false;
    TypeInfo& t = slot(typeid(T), "", created);
    if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>)
        setComponentLifecycle<T>(t);
    return t;
}

}  // namespace nitro
