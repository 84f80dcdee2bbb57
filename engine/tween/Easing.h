#pragma once
// Easing curves of the tweening package: each maps the linear progress t (0 at the start, 1
// at the end) to the eased progress. Every curve gives 0 at t = 0 and 1 at t = 1; the "Back"
// and "Elastic" curves overshoot in between, the "Punch" curve is a damped swing that starts
// and ends at 0.

#include <optional>
#include <string_view>

namespace nitro {

enum class EaseType {
    Linear,
    Spring,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    Punch,
};

// The curve used when a tween names none.
constexpr EaseType kDefaultEase = EaseType::EaseOutExpo;

class Easing {
  public:
    // Eased progress of `type` at linear progress t (t is clamped to 0..1).
    static float evaluate(EaseType type, float t);
    // The curve of a name such as "easeInOutBack" (case-insensitive), or nothing.
    static std::optional<EaseType> fromName(std::string_view name);
    static std::string_view name(EaseType type);
};

}  // namespace nitro
