/*
 * Stores tween arguments as a list of key and value pairs and reads them back by type. Keys are
 * lower-cased both when stored and when looked up, which is what makes them case-insensitive. The
 * typed readers return nothing on a mismatch instead of throwing, so a caller can tell a wrong
 * type from a missing key.
 */
#include "tween/TweenArgs.h"

#include <cctype>

#include "scene/Component.h"

namespace nitro {

namespace {
// The cast matters: std::tolower is undefined for negative values, which a plain char can hold.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

TweenValue::TweenValue(Component* c) : v_(Ref<GameObject>(c ? &c->gameObject() : nullptr)) {}

std::string_view TweenValue::kindName() const {
    // Indexed by the variant's alternative, so the order must match Storage.
    static constexpr std::string_view kNames[] = {"float", "int",   "bool",  "string",
                                                  "Vec3",  "Color", "object"};
    return kNames[v_.index()];
}

std::optional<float> TweenValue::asFloat() const {
    if (auto* f = std::get_if<float>(&v_)) return *f;
    if (auto* i = std::get_if<int>(&v_)) return static_cast<float>(*i);
    return std::nullopt;
}

std::optional<bool> TweenValue::asBool() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    return std::nullopt;
}

const std::string* TweenValue::asString() const { return std::get_if<std::string>(&v_); }

std::optional<Vec3> TweenValue::asVec3() const {
    if (auto* v = std::get_if<Vec3>(&v_)) return *v;
    return std::nullopt;
}

std::optional<Color> TweenValue::asColor() const {
    if (auto* c = std::get_if<Color>(&v_)) return *c;
    return std::nullopt;
}

std::optional<Ref<GameObject>> TweenValue::asObject() const {
    if (auto* r = std::get_if<Ref<GameObject>>(&v_)) return *r;
    return std::nullopt;
}

TweenArgs::TweenArgs(std::initializer_list<std::pair<std::string_view, TweenValue>> entries) {
    for (auto& [k, v] : entries) set(k, v);
}

// A replaced key keeps its first position in the list.
TweenArgs& TweenArgs::set(std::string_view key, TweenValue value) {
    std::string k = lower(key);
    for (auto& e : entries_)
        if (e.first == k) {
            e.second = std::move(value);
            return *this;
        }
    entries_.emplace_back(std::move(k), std::move(value));
    return *this;
}

// The pointer can dangle once a new key is added, as the vector may reallocate.
const TweenValue* TweenArgs::find(std::string_view key) const {
    std::string k = lower(key);
    for (auto& e : entries_)
        if (e.first == k) return &e.second;
    return nullptr;
}

std::vector<std::string> TweenArgs::keys() const {
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e.first);
    return out;
}

}  // namespace nitro
