/*
 * Steps Vec3::smoothDamp at 60 frames a second for two seconds and checks that the gap to the
 * target does not grow and ends close to zero.
 */
#include <gtest/gtest.h>

#include "core/Math.h"

using namespace nitro;

TEST(MathTest, ASmoothDampClosesTheGapInAboutItsTimeWithoutOvershooting) {
    Vec3 at{0, 0, 0}, velocity{};
    const Vec3 target{10, -4, 2};
    float t = 0, before = 1e9f;
    while (t < 2) {
        at = Vec3::smoothDamp(at, target, velocity, 0.5f, 1.0f / 60);
        t += 1.0f / 60;
        float gap = Vec3::distance(at, target);
        EXPECT_LE(gap, before + 1e-5f);  // always nearer, never past it
        before = gap;
        // At about one smoothing time, less than half of the starting distance, sqrt(120) or about
        // 10.95, may be left.
        if (t > 0.49f && t < 0.51f) {
            EXPECT_LT(gap, 0.5f * Vec3::distance({}, target));
        }
    }
    EXPECT_LT(Vec3::distance(at, target), 0.05f);
    // A long frame does not blow up.
    Vec3 v{};
    Vec3 p = Vec3::smoothDamp({0, 0, 0}, {1, 0, 0}, v, 0.1f, 5.0f);
    EXPECT_LE(p.x, 1.0f);
    EXPECT_GE(p.x, 0.9f);
}
