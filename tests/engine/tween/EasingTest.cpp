/*
 * Checks the easing curves through their name lookup and their values. One table-driven test
 * samples each listed curve over 0..1, a second checks mirror symmetry, and a third pins single
 * values that can be worked out by hand. Nothing here needs an engine or a clock, as a curve is
 * evaluated directly at a given t.
 */
#include <gtest/gtest.h>

#include <string>

#include "tween/Easing.h"

using namespace nitro;

namespace {

struct Shape {
    const char* name;
    bool overshoots;  // leaves 0..1 somewhere in between
};

// Punch is left out because it ends at 0 rather than 1 and would fail the end-point check; the
// last test covers it.
const Shape kShapes[] = {
    {"linear", false},         {"easeInQuad", false},     {"easeOutQuad", false},
    {"easeInOutQuad", false},  {"easeInCubic", false},    {"easeOutCubic", false},
    {"easeInOutCubic", false}, {"easeInOutQuart", false}, {"easeInOutQuint", false},
    {"easeInOutSine", false},  {"easeOutExpo", false},    {"easeInOutExpo", false},
    {"easeInOutCirc", false},  {"easeOutBounce", false},  {"easeInOutBounce", false},
    {"easeInBack", true},      {"easeOutBack", true},     {"easeInOutBack", true},
    {"easeOutElastic", true},  {"spring", true},
};

}  // namespace

TEST(Easing, EveryCurveRunsFromZeroToOneAndOnlyBackElasticAndSpringOvershoot) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        auto type = Easing::fromName(s.name);
        ASSERT_TRUE(type.has_value());
        EXPECT_EQ(Easing::name(*type), s.name);
        EXPECT_NEAR(Easing::evaluate(*type, 0), 0, 1e-5f);
        EXPECT_NEAR(Easing::evaluate(*type, 1), 1, 1e-5f);
        float lo = 0, hi = 1;
        for (int i = 0; i <= 200; ++i) {
            float v = Easing::evaluate(*type, i / 200.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Since lo starts at 0 and hi at 1, only values outside that range move them. The 1e-3
        // margin keeps rounding from counting as an overshoot.
        EXPECT_EQ(lo < -1e-3f || hi > 1 + 1e-3f, s.overshoots) << lo << " .. " << hi;
    }
}

TEST(Easing, InOutCurvesAreSymmetricAboutTheMiddle) {
    for (const char* name :
         {"easeInOutCubic", "easeInOutBack", "easeInOutBounce", "easeInOutSine"}) {
        SCOPED_TRACE(name);
        EaseType e = *Easing::fromName(name);
        EXPECT_NEAR(Easing::evaluate(e, 0.5f), 0.5f, 1e-5f);
        for (float t : {0.1f, 0.25f, 0.4f})
            EXPECT_NEAR(Easing::evaluate(e, t) + Easing::evaluate(e, 1 - t), 1, 1e-4f);
    }
}

TEST(Easing, KnownValuesAndNames) {
    // The first half of this curve is 4t^3, so 4 * 0.25^3 = 0.0625. The next two follow 1 - (1 -
    // t)^2 = 0.75 and 1 - 2^(-10t) = 1 - 1/32.
    EXPECT_NEAR(Easing::evaluate(EaseType::EaseInOutCubic, 0.25f), 0.0625f, 1e-6f);
    EXPECT_NEAR(Easing::evaluate(EaseType::EaseOutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(Easing::evaluate(EaseType::EaseOutExpo, 0.5f), 1 - 1 / 32.0f, 1e-6f);
    EXPECT_LT(Easing::evaluate(EaseType::EaseInOutBack, 0.1f), 0);  // dips before it starts
    EXPECT_EQ(kDefaultEase, EaseType::EaseOutExpo);
    EXPECT_EQ(Easing::fromName("EASEINOUTBACK"), EaseType::EaseInOutBack);
    EXPECT_FALSE(Easing::fromName("easeSideways").has_value());
    // The punch swing starts and ends at rest and kicks out early.
    EXPECT_EQ(Easing::evaluate(EaseType::Punch, 0), 0);
    EXPECT_NEAR(Easing::evaluate(EaseType::Punch, 1), 0, 1e-6f);
    EXPECT_GT(Easing::evaluate(EaseType::Punch, 0.08f), 0.7f);
}
