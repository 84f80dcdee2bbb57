/*
 * Checks the bounds and the repeatability of Random by drawing many samples after a fixed seed.
 * Integer ranges leave out their upper bound while float ranges may return it. Seeding again with
 * the same number repeats the values only if the same calls follow in the same order.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/Random.h"

using namespace nitro;

TEST(RandomTest, IntegerRangesExcludeTheUpperBound) {
    Random::seed(7);
    struct Case {
        int a, b;
    } cases[] = {{1, 11}, {-4, 4}, {0, 2}, {18, 20}, {-1, 2}};
    for (auto c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            int v = Random::range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        // Over 4000 draws each value should turn up, so the number of distinct values equals the
        // width: {-4, 4} yields -4 to 3, which is eight.
        EXPECT_EQ(static_cast<int>(seen.size()), c.b - c.a) << c.a << ".." << c.b;
    }
    EXPECT_EQ(Random::range(5, 5), 5);  // an empty range yields its lower bound
    EXPECT_EQ(Random::range(9, 3), 9);
}

TEST(RandomTest, FloatRangesIncludeBothBoundsAndSeedsRepeat) {
    Random::seed(3);
    // Starts the wrong way round so that the first draws pull both ends into place.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        float v = Random::range(-2.0f, 2.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 2.0f);
        lo = std::min(lo, Random::value());
        hi = std::max(hi, Random::value());
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
    EXPECT_EQ(Random::range(3.0f, 3.0f), 3.0f);
    for (int i = 0; i < 1000; ++i) EXPECT_LE(Random::insideUnitSphere().length(), 1.0f);

    Random::seed(42);
    int a = Random::range(0, 1000000);
    float b = Random::range(0.0f, 1.0f);
    Random::seed(42);
    EXPECT_EQ(Random::range(0, 1000000), a);
    EXPECT_EQ(Random::range(0.0f, 1.0f), b);
}
