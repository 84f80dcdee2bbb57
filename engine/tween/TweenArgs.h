#pragma once
// The key/value table a tween is requested with:
//
//   Tween::moveTo(obj, TweenArgs{{"position", Vec3{0, 0, 0}}, {"time", 1.0f}, {"islocal", true},
//                                {"easetype", "easeInOutBack"}, {"oncomplete", "tweenComplete"}});
//
// Keys are case-insensitive ("isLocal" and "islocal" are the same key); a later entry with the
// same key replaces an earlier one. Numbers may be given as int, float or double wherever a
// float is expected.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/Math.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"
#include "tween/Easing.h"

namespace nitro {

class Component;

// One value of a TweenArgs table. An object value (for "oncompletetarget") is held as a
// handle, so a target that dies before the callback is simply skipped.
class TweenValue {
  public:
    using Storage = std::variant<float, int, bool, std::string, Vec3, Color, Ref<GameObject>>;

    TweenValue(float v) : v_(v) {}
    TweenValue(double v) : v_(static_cast<float>(v)) {}
    TweenValue(int v) : v_(v) {}
    TweenValue(bool v) : v_(v) {}
    TweenValue(const char* v) : v_(std::string(v)) {}
    TweenValue(std::string v) : v_(std::move(v)) {}
    TweenValue(std::string_view v) : v_(std::string(v)) {}
    TweenValue(Vec3 v) : v_(v) {}
    TweenValue(Color v) : v_(v) {}
    // An easing curve, kept as its name ("easetype" takes either).
    TweenValue(EaseType e) : v_(std::string(Easing::name(e))) {}
    TweenValue(GameObject* v) : v_(Ref<GameObject>(v)) {}
    TweenValue(GameObject& v) : v_(Ref<GameObject>(&v)) {}
    TweenValue(Ref<GameObject> v) : v_(std::move(v)) {}
    // A component stands for its object.
    TweenValue(Component* c);

    const Storage& storage() const { return v_; }
    // Kind of value, for messages: "float", "int", "bool", "string", "Vec3", "Color", "object".
    std::string_view kindName() const;

    std::optional<float> asFloat() const;  // float or int
    std::optional<bool> asBool() const;
    const std::string* asString() const;
    std::optional<Vec3> asVec3() const;
    std::optional<Color> asColor() const;
    // The object (null if it is dead); nothing if the value is not an object.
    std::optional<Ref<GameObject>> asObject() const;

  private:
    Storage v_;
};

class TweenArgs {
  public:
    TweenArgs() = default;
    TweenArgs(std::initializer_list<std::pair<std::string_view, TweenValue>> entries);

    TweenArgs& set(std::string_view key, TweenValue value);
    bool has(std::string_view key) const { return find(key) != nullptr; }
    const TweenValue* find(std::string_view key) const;
    // Keys in insertion order, lower-cased.
    std::vector<std::string> keys() const;

  private:
    std::vector<std::pair<std::string, TweenValue>> entries_;
};

}  // namespace nitro
