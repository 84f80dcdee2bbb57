/*
 * Maps a progress value to an eased one, and converts between curve types and their names.
 * Evaluation clamps the input first, then picks a formula; most in-out curves are assembled from
 * an ease-in formula by a shared helper, and the bounce and elastic families derive from their
 * ease-out form. Both name conversions scan one table, so a curve needs an entry there as well as
 * a case in the switch.
 */
#include "tween/Easing.h"

#include <array>
#include <cctype>
#include <cmath>

#include "core/Math.h"

namespace nitro {

namespace {

// Sets how far the back curves overrun: with this value EaseInBack dips to about -0.1 near t =
// 0.42.
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas that meet at 1, the moments of impact. Since 7.5625 is 2.75 squared, the first
// reaches 1 at t = 1/2.75. Each later one is shifted to its own midpoint and raised: the second
// bottoms out at 0.75 and, half a unit either side, adds 0.25 to touch 1 again.
float outBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float outElastic(float t) {
    // The ends are pinned because the formula misses 1: at t = 1 it gives about 1.0005.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    constexpr float period = 0.3f;
    // The quarter-period shift starts the sine at -1, so the curve leaves from 0.
    return std::pow(2.0f, -10.0f * t) * std::sin((t - period / 4) * (2 * kPi) / period) + 1;
}

// In-out curves built from an in curve: the first half runs it, the second mirrors it.
template <class F>
float inOut(F in, float t) {
    // For a quadratic, t = 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875. The
    // halves join at 0.5 only if the in curve ends at 1.
    return t < 0.5f ? in(t * 2) * 0.5f : 1 - in((1 - t) * 2) * 0.5f;
}

float inPow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

struct Named {
    EaseType type;
    std::string_view name;
};

// The size must match the number of entries: a larger one would leave a blank entry whose empty
// name matches an empty string.
constexpr std::array<Named, 33> kNames{{
    {EaseType::Linear, "linear"},
    {EaseType::Spring, "spring"},
    {EaseType::EaseInQuad, "easeInQuad"},
    {EaseType::EaseOutQuad, "easeOutQuad"},
    {EaseType::EaseInOutQuad, "easeInOutQuad"},
    {EaseType::EaseInCubic, "easeInCubic"},
    {EaseType::EaseOutCubic, "easeOutCubic"},
    {EaseType::EaseInOutCubic, "easeInOutCubic"},
    {EaseType::EaseInQuart, "easeInQuart"},
    {EaseType::EaseOutQuart, "easeOutQuart"},
    {EaseType::EaseInOutQuart, "easeInOutQuart"},
    {EaseType::EaseInQuint, "easeInQuint"},
    {EaseType::EaseOutQuint, "easeOutQuint"},
    {EaseType::EaseInOutQuint, "easeInOutQuint"},
    {EaseType::EaseInSine, "easeInSine"},
    {EaseType::EaseOutSine, "easeOutSine"},
    {EaseType::EaseInOutSine, "easeInOutSine"},
    {EaseType::EaseInExpo, "easeInExpo"},
    {EaseType::EaseOutExpo, "easeOutExpo"},
    {EaseType::EaseInOutExpo, "easeInOutExpo"},
    {EaseType::EaseInCirc, "easeInCirc"},
    {EaseType::EaseOutCirc, "easeOutCirc"},
    {EaseType::EaseInOutCirc, "easeInOutCirc"},
    {EaseType::EaseInBounce, "easeInBounce"},
    {EaseType::EaseOutBounce, "easeOutBounce"},
    {EaseType::EaseInOutBounce, "easeInOutBounce"},
    {EaseType::EaseInBack, "easeInBack"},
    {EaseType::EaseOutBack, "easeOutBack"},
    {EaseType::EaseInOutBack, "easeInOutBack"},
    {EaseType::EaseInElastic, "easeInElastic"},
    {EaseType::EaseOutElastic, "easeOutElastic"},
    {EaseType::EaseInOutElastic, "easeInOutElastic"},
    {EaseType::Punch, "punch"},
}};

// The size check comes first so that one index is valid for both strings.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

float Easing::evaluate(EaseType type, float t) {
    // The formulas rely on this range; for instance, the circular curves would take the root of a
    // negative number beyond 1.
    t = clamp01(t);
    switch (type) {
        case EaseType::Linear:
            return t;
        // At t = 0.4 the cosine is -1, so the result is 1 + 0.6 cubed, about 1.216.
        case EaseType::Spring:
            // A settle that overshoots by about a fifth once, then comes to rest at 1.
            return 1 - std::cos(t * kPi * 2.5f) * (1 - t) * (1 - t) * (1 - t);
        case EaseType::EaseInQuad:
            return inPow(t, 2);
        case EaseType::EaseOutQuad:
            // An ease-out is the ease-in with time and value both reversed: t = 0.25 gives 1 -
            // 0.5625 = 0.4375.
            return 1 - inPow(1 - t, 2);
        case EaseType::EaseInOutQuad:
            return inOut([](float x) { return inPow(x, 2); }, t);
        case EaseType::EaseInCubic:
            return inPow(t, 3);
        case EaseType::EaseOutCubic:
            return 1 - inPow(1 - t, 3);
        case EaseType::EaseInOutCubic:
            return inOut([](float x) { return inPow(x, 3); }, t);
        case EaseType::EaseInQuart:
            return inPow(t, 4);
        case EaseType::EaseOutQuart:
            return 1 - inPow(1 - t, 4);
        case EaseType::EaseInOutQuart:
            return inOut([](float x) { return inPow(x, 4); }, t);
        case EaseType::EaseInQuint:
            return inPow(t, 5);
        case EaseType::EaseOutQuint:
            return 1 - inPow(1 - t, 5);
        case EaseType::EaseInOutQuint:
            return inOut([](float x) { return inPow(x, 5); }, t);
        case EaseType::EaseInSine:
            return 1 - std::cos(t * kPi / 2);
        case EaseType::EaseOutSine:
            return std::sin(t * kPi / 2);
        case EaseType::EaseInOutSine:
            return 0.5f * (1 - std::cos(t * kPi));
        case EaseType::EaseInExpo:
            // The power alone would start at 2^-10, about 0.001, instead of 0.
            return t <= 0 ? 0.0f : std::pow(2.0f, 10 * (t - 1));
        case EaseType::EaseOutExpo:
            return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);
        case EaseType::EaseInOutExpo:
            // The lambda has no check for 0, so the ends are returned directly to keep them exact.
            if (t <= 0 || t >= 1) return t;
            return inOut([](float x) { return std::pow(2.0f, 10 * (x - 1)); }, t);
        case EaseType::EaseInCirc:
            return 1 - std::sqrt(1 - t * t);
        case EaseType::EaseOutCirc:
            return std::sqrt(1 - (1 - t) * (1 - t));
        case EaseType::EaseInOutCirc:
            return inOut([](float x) { return 1 - std::sqrt(1 - x * x); }, t);
        case EaseType::EaseInBounce:
            return 1 - outBounce(1 - t);
        case EaseType::EaseOutBounce:
            return outBounce(t);
        case EaseType::EaseInOutBounce:
            return inOut([](float x) { return 1 - outBounce(1 - x); }, t);
        case EaseType::EaseInBack:
            return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        case EaseType::EaseOutBack: {
            // u runs from -1 to 0, which makes this the mirror image of EaseInBack, peaking at
            // about 1.1.
            float u = t - 1;
            return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
        }
        case EaseType::EaseInOutBack: {
            // The in-out variant overshoots by a larger factor so that each half, run at
            // double speed, dips and peaks about as far as the one-sided curves do.
            constexpr float s = kBackOvershoot * 1.525f;
            // With the larger factor the in curve dips to about -0.2, which inOut halves to -0.1.
            return inOut([](float x) { return x * x * ((s + 1) * x - s); }, t);
        }
        case EaseType::EaseInElastic:
            return 1 - outElastic(1 - t);
        case EaseType::EaseOutElastic:
            return outElastic(t);
        case EaseType::EaseInOutElastic:
            return inOut([](float x) { return 1 - outElastic(1 - x); }, t);
        // Unlike the other curves this one ends at 0, so it acts as a fading offset rather than as
        // progress. At t = 0.25 the sine is -1 and the result is -0.5625.
        case EaseType::Punch:
            // Kicks out to about 0.8 within the first tenth, then swings back and forth,
            // dying away to exactly 0.
            return std::sin(t * 6 * kPi) * (1 - t) * (1 - t);
    }
    // A value without a case above behaves as linear, matching the fallback in name().
    return t;
}

std::optional<EaseType> Easing::fromName(std::string_view name) {
    for (const Named& n : kNames)
        if (equalsIgnoreCase(n.name, name)) return n.type;
    return std::nullopt;
}

// The returned view refers to a string literal, so it stays valid for the whole run.
std::string_view Easing::name(EaseType type) {
    for (const Named& n : kNames)
        if (n.type == type) return n.name;
    return "linear";
}

}  // namespace nitro
