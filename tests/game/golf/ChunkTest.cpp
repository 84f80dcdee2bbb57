// The terrain chunks on the real scene: the point layout and the triangle fan, the cups, the
// wind draws, the hand-over's continued profile and lid, the filled cup and the third ground's
// copy, and the spacing check of the camera's width.

#include <gtest/gtest.h>

#include <set>

#include "GolfRig.h"
#include "core/Log.h"
#include "physics2d/PolygonCollider2D.h"
#include "render/MeshFilter.h"
#include "scene/Mesh.h"

using namespace nitro;

namespace {

constexpr int L = 10, H = 5, P = L + 2 * H + 3;

float spacing(test::GolfRig& g) { return g.gm().width / (L - 1); }

// Offsets of the bowl points from the cup's bottom, in cup steps D.
void expectCup(test::GolfRig& g, const PlaneGen& c, bool first) {
    const auto& v = *c.vertices;
    const int s = c.startHolePoint, m = c.middlePoint;
    const float D = g.gm().holeWidth / (2 * H);
    ASSERT_EQ(m, s + H);
    EXPECT_EQ(c.endHolePoint, s + 2 * H);
    EXPECT_EQ(c.endPoint, L + 2 * H);
    Vec3 rim = v[s];
    EXPECT_NEAR(v[m].x, rim.x + 1, 1e-3f);
    EXPECT_NEAR(v[m].y, rim.y - 3, 1e-3f);
    std::vector<int> offsets;
    if (first) {
        for (int i = s + 1; i <= s + 2 * H; ++i) offsets.push_back(i - m);  // -4 ... 5
    } else {
        EXPECT_NEAR(v[s + 1].x, rim.x, 1e-4f);  // the wall: half the depth straight down
        EXPECT_NEAR(v[s + 1].y, rim.y - 1.5f, 1e-4f);
        EXPECT_NEAR(v[s + 2 * H].x, rim.x + 2, 1e-3f);  // the right rim, level with the left
        EXPECT_NEAR(v[s + 2 * H].y, rim.y, 1e-4f);
        for (int i = s + 2; i < m; ++i) offsets.push_back(-(m - i + 1));  // -4 ... -2
        offsets.push_back(0);
        for (int i = m + 1; i <= s + 2 * H - 1; ++i) offsets.push_back(i - m + 1);  // 2 ... 5
    }
    int i = first ? s + 1 : s + 2;
    for (int k : offsets) {
        float u = static_cast<float>(k) * D;
        EXPECT_NEAR(v[i].x, v[m].x + u, 1e-3f) << "point " << i;
        EXPECT_NEAR(v[i].y, v[m].y + c.ratio * u * u, 1e-3f) << "point " << i;
        ++i;
    }
}

void expectLayout(test::GolfRig& g, const PlaneGen& c) {
    const auto& v = *c.vertices;
    ASSERT_EQ(v.size(), static_cast<size_t>(P));
    const float S = spacing(g), W = g.gm().width;
    const Vec3 O = v[0];
    for (int k = 2; k <= c.startHolePoint; ++k) EXPECT_NEAR(v[k].x, O.x + S * (k - 1), 1e-3f);
    for (int k = c.endHolePoint + 1; k < L + 2 * H; ++k)
        EXPECT_NEAR(v[k].x, O.x + S * (k - 1 - 2 * H), 1e-3f);
    for (int k = 2; k < L + 2 * H; ++k)
        if (k <= c.startHolePoint || k > c.endHolePoint) {
            EXPECT_GE(v[k].y, O.y - 5 - 1e-3f);
            EXPECT_LE(v[k].y, O.y + 5 + 1e-3f);
        }
    // Every chunk ends at its origin's height; then down and back along the bottom.
    EXPECT_EQ(v[L + 2 * H], O + Vec3(W, 0, 0));
    EXPECT_EQ(v[L + 2 * H + 1], O + Vec3(W, -10000, 0));
    EXPECT_EQ(v[L + 2 * H + 2], O + Vec3(0, -10000, 0));
    // The mesh draws the same points as a fan to the bottom-left corner; the collider has them.
    const Mesh& mesh = *c.mesh;
    EXPECT_EQ(mesh.vertices(), v);
    ASSERT_EQ(mesh.triangles().size(), 63u);
    EXPECT_EQ(mesh.triangleCount(), 21u);
    for (size_t k = 0; k < 63; ++k)
        EXPECT_EQ(mesh.triangles()[k], k % 3 == 2 ? 22u : k / 3 + k % 3) << "index " << k;
    const auto& outline = c.pCollider->points();
    ASSERT_EQ(outline.size(), static_cast<size_t>(P));
    for (int k = 0; k < P; ++k) EXPECT_EQ(outline[k], Vec2(v[k].x, v[k].y));
}

}  // namespace

TEST(Chunk, TheFirstChunksHaveTheirPointsCupsAndFan) {
    test::GolfRig g;
    // The played one: a flat start platform, the ball on its middle at its height.
    PlaneGen2& first = g.g2();
    expectLayout(g, first);
    expectCup(g, first, false);
    const auto& v = *first.vertices;
    EXPECT_EQ(v[1], v[0] + Vec3(5, 0, 0));
    Vec3 p0 = first.transform().transformPoint(v[0]), p1 = first.transform().transformPoint(v[1]);
    EXPECT_EQ(first.playerStartPos, Vec3((p0.x + p1.x) * 0.5f, p0.y, 5));
    EXPECT_EQ(p0.y, 5000);  // half the chunk depth
    // The flag stands in its cup.
    Vec3 bottom = first.transform().transformPoint(v[first.middlePoint]);
    EXPECT_EQ(g.gm().holeCheckPoint->transform().position(), Vec3(bottom.x, bottom.y, 5));
    // The unplayed one: points 0 and 1 coincide and its cup has no walls.
    expectLayout(g, g.g1());
    expectCup(g, g.g1(), true);
    EXPECT_EQ((*g.g1().vertices)[0], (*g.g1().vertices)[1]);
}

TEST(Chunk, CupsStartInTheSecondHalfAndHalfTheChunksHaveWind) {
    test::GolfRig g;
    std::set<int> firstCups, cups;
    int calm = 0, left = 0, right = 0;
    const Vec3 O{-g.gm().width * 0.5f, 5000, 0};
    for (int i = 0; i < 400; ++i) {
        g.g1().GenerateFirst(O, O);
        firstCups.insert(g.g1().startHolePoint);
        g.g2().GenerateFirst(O, O + Vec3(5, 0, 0));
        cups.insert(g.g2().startHolePoint);
        float w = g.gm().windForce;
        if (w == 0) {
            ++calm;
        } else {
            EXPECT_GE(std::fabs(w), g.gm().minWindForce);
            EXPECT_LE(std::fabs(w), g.gm().maxWindForce);
            ++(w > 0 ? left : right);
        }
    }
    EXPECT_EQ(firstCups, (std::set<int>{5, 6, 7, 8}));
    EXPECT_EQ(cups, (std::set<int>{6, 7, 8, 9}));
    EXPECT_NEAR(calm, 200, 40);
    EXPECT_NEAR(left, 100, 35);
    EXPECT_NEAR(right, 100, 35);
    // Without a wind range there is never wind.
    g.gm().minWindForce = g.gm().maxWindForce = 0;
    for (int i = 0; i < 50; ++i) {
        g.g2().GenerateFirst(O, O + Vec3(5, 0, 0));
        EXPECT_EQ(g.gm().windForce, 0);
    }
}

TEST(Chunk, AHandOverContinuesTheProfileAndLidsTheCup) {
    test::GolfRig g;
    g.play();
    g.settle();
    PlaneGen2& F = g.g2();
    PlaneGen1& N = g.g1();
    const std::vector<Vec3> finished = *F.vertices;
    const auto finishedOutline = F.pCollider->points();
    const Vec3 rimL = F.transform().transformPoint(finished[F.startHolePoint]);
    const Vec3 rimR = F.transform().transformPoint(finished[F.endHolePoint]);
    const int s = F.startHolePoint, e = F.endHolePoint;
    g.dropIntoCup();
    g.seconds(1.5f);
    ASSERT_EQ(g.grounds().currentGround, 1);
    // The new chunk starts on the finished cup's left rim; its first segment is a lid across
    // the cup at rim height, and the ball stands on the lid's middle.
    const auto& v = *N.vertices;
    Vec3 n0 = N.transform().transformPoint(v[0]), n1 = N.transform().transformPoint(v[1]);
    EXPECT_NEAR(n0.x, rimL.x, 1e-3f);
    EXPECT_NEAR(n0.y, rimL.y, 1e-3f);
    EXPECT_NEAR(n1.x, rimR.x, 1e-3f);
    EXPECT_NEAR(n1.y, rimR.y, 1e-3f);
    EXPECT_EQ(N.playerStartPos, Vec3((n0.x + n1.x) * 0.5f, n0.y, 5));
    EXPECT_EQ(N.transform().position().z, 5);
    // Its points 2 ... L - s + 1 repeat the finished profile after the cup, the last one the
    // finished chunk's top-right corner; the next ones are its own.
    const int copied = L - s + 1;
    for (int k = 2; k <= copied; ++k) {
        Vec3 w = N.transform().transformPoint(v[k]);
        Vec3 f = F.transform().transformPoint(finished[e + k - 1]);
        EXPECT_NEAR(w.x, f.x, 1e-3f) << k;
        EXPECT_EQ(v[k].y, finished[e + k - 1].y) << k;
    }
    EXPECT_EQ(v[copied].y, finished[L + 2 * H].y);
    expectLayout(g, N);
    expectCup(g, N, false);
    // The finished chunk's cup is filled in the drawing only; its collider keeps the cup.
    const auto& filled = F.mesh->vertices();
    for (int i = s; i <= e; ++i) EXPECT_EQ(filled[i].y, finished[s].y) << i;
    EXPECT_EQ(F.pCollider->points(), finishedOutline);
    EXPECT_TRUE(F.win);
    EXPECT_TRUE(F.isCheck);
    EXPECT_FALSE(N.win);
    EXPECT_FALSE(N.isCheck);
    // Half the camera's slide time after the hole, ground 3 shows the finished chunk (the
    // very same point array, cup filled) further back.
    EXPECT_NE(g.g3().vertices, F.vertices);
    g.seconds(0.5f);
    EXPECT_EQ(g.g3().vertices, F.vertices);
    Vec3 at = F.transform().position();
    EXPECT_EQ(g.g3().transform().position(), Vec3(at.x, at.y, 10));
    EXPECT_EQ(g.g3().mesh->vertices(), *F.vertices);
    EXPECT_EQ(g.g3().pCollider->points(), PlaneGen::outlineOf(*F.vertices));
}

TEST(Chunk, ACameraTooNarrowForTheColumnsIsAnErrorAtSetUp) {
    LogCapture log;
    test::GolfRig g(1, false);
    g.cam().orthographicSize = 30;  // 34 units across a portrait phone
    g.frames(2);
    EXPECT_EQ(log.count("error: golf: the screen shows only 33.8"), 1);
    EXPECT_TRUE(log.contains("are 3.75") && log.contains("ground folds over itself"));
}
