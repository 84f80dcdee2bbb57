/*
 * Looks up reflected types with their fields, methods and enum values, and hands out the records
 * that registration fills. slot() finds or makes the record for a C++ type; byType_ and byName_
 * point to records owned by types_, so a rename must keep byName_ in step. Lookups return null for
 * an unknown name or type.
 */
#include "scene/TypeRegistry.h"

namespace nitro {

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

// Points into the list rather than returning the number, so a missing name (null) differs from a
// value of 0.
const int* EnumInfo::valueOf(std::string_view n) const {
    for (auto& [k, v] : values)
        if (k == n) return &v;
    return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}

TypeInfo& TypeRegistry::slot(std::type_index type, const std::string& name, bool& created) {
    auto it = byType_.find(type);
    if (it != byType_.end()) {
        created = false;
        TypeInfo& t = *it->second;
        // A type first seen through typeOf<T>() may get its proper name later.
        if (!name.empty() && t.name != name) {
            byName_.erase(t.name);
            t.name = name;
            byName_[name] = &t;
        }
        return t;
    }
    created = true;
    // Each record has its own allocation, so the pointers in both maps stay valid when types_
    // grows.
    types_.push_back(std::make_unique<TypeInfo>());
    TypeInfo& t = *types_.back();
    t.name = name.empty() ? std::string(type.name()) : name;
    t.type = type;
    byType_[type] = &t;
    byName_[t.name] = &t;
    return t;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::enumOf(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::typeNames() const {
    std::vector<std::string> out;
    for (auto& t : types_) out.push_back(t->name);
    return out;
}

}  // namespace nitro
