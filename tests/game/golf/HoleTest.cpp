// Completing a hole on the real scene: the ball must rest inside the cup; a ball that bounces
// out may be shot again; the hole scores once, grants strokes and marks a one-stroke hole; the
// camera's two-step pan blocks shots until it settles.

#include <gtest/gtest.h>

#include "GolfRig.h"
#include "core/Log.h"
#include "game/services/ScoreManager.h"

using namespace nitro;

namespace {
struct Ready : test::GolfRig {
    Ready() { playReady(); }
};
}  // namespace

TEST(Hole, ABallAtRestInTheCupScoresOnceGrantsStrokesAndMarksAOneStrokeHole) {
    LogCapture log;
    Ready g;
    const int before = Tolvo::ScoreManager::Instance()->Score;
    g.shoot({0, 1});  // a stroke spent: 4 left (the ball pops up and falls back)
    g.settle();
    ASSERT_EQ(g.ball().hitcount, 4);
    g.dropIntoCup();
    g.frames(30);
    EXPECT_EQ(g.grounds().currentGround, 2);  // falling into it is not resting in it
    EXPECT_FALSE(g.ball().canHit);            // but it cannot be shot out of the cup
    g.seconds(1.5f);
    EXPECT_EQ(g.grounds().currentGround, 1);
    EXPECT_EQ(Tolvo::ScoreManager::Instance()->Score, before + 1);
    EXPECT_EQ(g.ball().hitcount, 4 + 3);
    EXPECT_TRUE(g.gm().niceHit);
    EXPECT_EQ(g.g1().curStroke, 7);
    EXPECT_EQ(log.count("golf: hole sunk in 1 stroke; score "), 1);
    EXPECT_TRUE(g.follow().isMoving);
    g.settle();
    EXPECT_FALSE(g.gm().niceHit);  // cleared when the camera settled
    // The next hole, in two strokes: no mark.
    g.shoot({0, 1});
    g.settle();
    g.shoot({0, 1});
    g.settle();
    g.dropIntoCup();
    g.settle();
    EXPECT_EQ(g.grounds().currentGround, 2);
    EXPECT_EQ(g.ball().hitcount, 7 - 2 + 3);
    EXPECT_FALSE(g.gm().niceHit);
    EXPECT_EQ(log.count("golf: hole sunk in 2 strokes;"), 1);
}

TEST(Hole, ABallThatBouncesOutOfTheCupCanBeShotAgain) {
    Ready g;
    g.place(g.cupMouth() - Vec3(0, 1.5f, 0));
    g.body().setVelocity({0, 40});  // flung up and out of the cup before it rests
    g.frames(1);
    EXPECT_FALSE(g.ball().canHit);
    g.frames(5);
    g.place(g.g2().playerStartPos + Vec3(0, 3, 0));  // lands back on the start platform
    g.settle();
    EXPECT_EQ(g.grounds().currentGround, 2);
    EXPECT_TRUE(g.ball().canHit);
    const int strokes = g.ball().hitcount;
    g.shoot({0, 3});
    EXPECT_EQ(g.ball().hitcount, strokes - 1);
}

TEST(Hole, ARestInTheCupWhileTheCameraMovesCountsOnceItStops) {
    Ready g;
    g.follow().isMoving = true;
    g.dropIntoCup();
    g.seconds(3);
    EXPECT_EQ(g.grounds().currentGround, 2);
    EXPECT_FALSE(g.ball().canDrag);
    g.follow().isMoving = false;
    g.seconds(0.5f);
    EXPECT_EQ(g.grounds().currentGround, 1);
    EXPECT_TRUE(g.g2().isCheck);
}

TEST(Hole, TheCameraPansInTwoStepsAndBlocksShotsUntilItSettles) {
    Ready g;
    const float start = g.cam().transform().position().y;
    g.dropIntoCup();
    for (int i = 0; i < 300 && !g.follow().isMoving; ++i) g.frames(1);
    ASSERT_TRUE(g.follow().isMoving);
    const float t0 = Time::time();
    // A press held while the camera slides: the arrow stays hidden and the press is given up.
    g.t().input().pointerDown({300, 500});
    float slideEnd = 0;
    float lastY = g.cam().transform().position().y;
    for (int i = 0; i < 600 && g.follow().isMoving; ++i) {
        g.t().input().pointerMove({300, 500 + static_cast<float>(i % 40)});
        g.frames(1);
        EXPECT_FALSE(g.gm().dragArrow->activeSelf());
        float y = g.cam().transform().position().y;
        if (slideEnd == 0 && y != lastY) slideEnd = Time::time() - t0;
        lastY = y;
    }
    EXPECT_FALSE(g.follow().isMoving);
    // The slide took the game manager's smoothTime, then the glide began.
    EXPECT_NEAR(slideEnd, g.gm().smoothTime, 0.1f);
    // The ball stands half the start platform right of the screen's left edge (the slide may
    // fall short by its last frame's step).
    float left = g.cam().transform().position().x - g.gm().width * 0.5f;
    EXPECT_NEAR(g.ballAt().x - left, g.gm().startPointSize * 0.5f, 0.7f);
    // The glide ended exactly on the new chunk's centre plus the camera's height above it.
    EXPECT_EQ(g.cam().transform().position().y,
              g.grounds().GetCenterY(g.grounds().currentGround) + g.gm().distanceBottoCam);
    EXPECT_NE(g.cam().transform().position().y, start);
    EXPECT_TRUE(g.ball().canHit);
    // The held press does nothing when it is let go; a fresh drag shoots.
    g.settle();
    const int strokes = g.ball().hitcount;
    g.t().input().pointerUp({300, 540});
    g.frames(2);
    EXPECT_EQ(g.ball().hitcount, strokes);
    EXPECT_FALSE(g.ball().isHoldingMouse);
    g.shoot({0, 3});
    EXPECT_EQ(g.ball().hitcount, strokes - 1);
}

TEST(Hole, TheFirstHoleCountsFromTheStrokesTheSceneGives) {
    test::GolfRig g(1, false);
    g.gm().numberOfStroke = 8;
    g.frames(1);
    EXPECT_EQ(g.g2().curStroke, 8);
    g.playReady();
    EXPECT_EQ(g.ball().hitcount, 8);
    g.shoot({0, 1});
    g.settle();
    g.dropIntoCup();
    for (int i = 0; i < 300 && g.grounds().currentGround == 2; ++i) g.frames(1);
    ASSERT_EQ(g.grounds().currentGround, 1);
    EXPECT_TRUE(g.gm().niceHit);  // one stroke of the eight
    EXPECT_EQ(g.ball().hitcount, 8 - 1 + 3);
}
