#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics2d/PolygonDecomposer.h"

using namespace nitro;

namespace {

float area(const std::array<Vec2, 3>& t) {
    return 0.5f * ((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x));
}

// A terrain chunk's outline: the top left to right with a cup, then down, along the bottom
// and back up (clockwise), with the first two points repeated as a fresh chunk has them.
std::vector<Vec2> chunk() {
    std::vector<Vec2> p{{-10, 0}, {-10, 0}};
    for (float x = -9; x < -1; x += 1) p.push_back({x, 0.1f * x});
    for (int i = 0; i <= 10; ++i) {
        float x = -1 + 0.2f * i;
        p.push_back({x, x * x - 1});
    }
    for (float x = 2; x <= 10; x += 1) p.push_back({x, 0});
    p.push_back({10, -5});
    p.push_back({-10, -5});
    return p;
}

}  // namespace

TEST(PolygonDecomposerTest, ConcaveOutlinesOfEitherWindingAreCoveredExactly) {
    std::vector<Vec2> cw = chunk();
    std::vector<Vec2> ccw(cw.rbegin(), cw.rend());
    float expected = std::fabs(PolygonDecomposer::signedArea2(cw)) * 0.5f;
    for (const auto* outline : {&cw, &ccw}) {
        std::vector<std::array<Vec2, 3>> tris;
        ASSERT_TRUE(PolygonDecomposer::triangulate(*outline, tris));
        float sum = 0;
        for (auto& t : tris) {
            EXPECT_GT(area(t), 0);  // counter-clockwise, none degenerate
            sum += area(t);
        }
        EXPECT_NEAR(sum, expected, 1e-3f);
        // The cup is open: its middle, above the bottom, lies in no triangle.
        Vec2 inCup{0, -0.5f};
        for (auto& t : tris) {
            bool inside = true;
            for (int i = 0; i < 3; ++i) {
                Vec2 a = t[i], b = t[(i + 1) % 3];
                inside &= (b.x - a.x) * (inCup.y - a.y) - (b.y - a.y) * (inCup.x - a.x) > 0;
            }
            EXPECT_FALSE(inside);
        }
    }
}

TEST(PolygonDecomposerTest, RejectsWhatIsNoPolygon) {
    std::vector<std::array<Vec2, 3>> tris;
    EXPECT_FALSE(PolygonDecomposer::triangulate({{0, 0}, {1, 1}}, tris));
    EXPECT_FALSE(
        PolygonDecomposer::triangulate({{0, 0}, {1, 1}, {2, 2}, {3, 3}}, tris));  // no area
    EXPECT_FALSE(PolygonDecomposer::triangulate({{0, 0}, {0, 0}, {0, 0}}, tris));
    EXPECT_TRUE(tris.empty());
}

TEST(PolygonDecomposerTest, ConvexPiecesAreFewFatAndCoverTheOutline) {
    std::vector<Vec2> outline = chunk();
    std::vector<std::vector<Vec2>> pieces;
    ASSERT_TRUE(PolygonDecomposer::decompose(outline, 8, pieces));
    std::vector<std::array<Vec2, 3>> tris;
    PolygonDecomposer::triangulate(outline, tris);
    EXPECT_LT(pieces.size(), tris.size());
    float sum = 0;
    for (auto& p : pieces) {
        ASSERT_GE(p.size(), 3u);
        EXPECT_LE(p.size(), 8u);
        for (size_t i = 0, n = p.size(); i < n; ++i) {
            Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
            EXPECT_GT((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), 0) << "not convex";
        }
        sum += PolygonDecomposer::signedArea2(p) * 0.5f;
    }
    EXPECT_NEAR(sum, std::fabs(PolygonDecomposer::signedArea2(outline)) * 0.5f, 1e-3f);
}

TEST(PolygonDecomposerTest, AnOutlineThatCrossesOrTouchesItselfIsRefusedWhole) {
    // A chunk whose columns are closer than its cup is wide: the top runs back over itself.
    std::vector<Vec2> folded{{0, 0}, {3, 0}, {1, 1}, {2, -1}, {6, 0}, {6, -5}, {0, -5}};
    // A bow tie, and a square whose top edge runs back along itself.
    std::vector<Vec2> bowTie{{0, 0}, {3, 3}, {3, 0}, {0, 1}};
    std::vector<Vec2> spike{{0, 0}, {2, 0}, {2, 2}, {1, 2}, {3, 2}, {0, 2}};
    // Corners that touch: the outline passes twice through (2, 0).
    std::vector<Vec2> pinched{{0, 0}, {2, 0}, {3, 1}, {4, 0}, {4, -2}, {2, 0}, {0, -2}};
    for (const auto* outline : {&folded, &bowTie, &spike, &pinched}) {
        EXPECT_FALSE(PolygonDecomposer::isSimple(*outline));
        EXPECT_FALSE(PolygonDecomposer::degenerate(*outline));
        std::vector<std::array<Vec2, 3>> tris{{Vec2{9, 9}, Vec2{10, 9}, Vec2{9, 10}}};
        EXPECT_FALSE(PolygonDecomposer::triangulate(*outline, tris));
        EXPECT_EQ(tris.size(), 1u);  // what was there before stays, nothing is added
        std::vector<std::vector<Vec2>> pieces;
        EXPECT_FALSE(PolygonDecomposer::decompose(*outline, 8, pieces));
        EXPECT_TRUE(pieces.empty());
    }
    // Repeated and collinear points are no crossing: a chunk after its cup is filled in.
    std::vector<Vec2> lidded{{0, 0}, {0, 0}, {1, 0},  {1, 0}, {1.5f, 0},
                             {2, 0}, {3, 0}, {3, -5}, {0, -5}};
    EXPECT_TRUE(PolygonDecomposer::isSimple(lidded));
    EXPECT_TRUE(PolygonDecomposer::isSimple(chunk()));
    std::vector<std::vector<Vec2>> pieces;
    EXPECT_TRUE(PolygonDecomposer::decompose(lidded, 8, pieces));
}
