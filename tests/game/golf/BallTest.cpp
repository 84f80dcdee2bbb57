// The ball and its shot on the real scene: the rest test, the shot's strength and what keeps a
// release from shooting, the arrow, the wind, the reset after leaving the screen, and the end
// of the strokes.

#include <gtest/gtest.h>

#include "GolfRig.h"
#include "game/golf/UIManager.h"
#include "render/SpriteRenderer.h"
#include "render/TrailRenderer.h"

using namespace nitro;

namespace {

// A rig whose ball rests on its start platform, ready to be shot, in still air.
struct Ready : test::GolfRig {
    Ready() { playReady(); }
    // Holds the ball in the air with no gravity, so a shot's speed is what the force gave.
    void float_(Vec3 at) {
        body().setGravityScale(0);
        place(at);
        settle();
    }
    Color arrowColour() {
        return gm()
            .dragArrow->transform()
            .find("Body")
            ->gameObject()
            .getComponent<SpriteRenderer>()
            ->color();
    }
};

}  // namespace

TEST(Ball, TheRestTestComparesTheDistanceTravelled) {
    Ready g;
    // Far from the origin a ball drifting sideways at 1.3 units/s hardly changes its distance
    // from it (near x = 0, about 1e-5 per test): it is moving all the same.
    g.float_({0, 5050, 5});
    EXPECT_TRUE(g.ball().canDrag);
    g.body().setVelocity({1.3f, 0});
    g.seconds(0.5f);
    EXPECT_FALSE(g.ball().canDrag);
    g.body().setVelocity({0, 0});
    g.seconds(0.5f);
    EXPECT_TRUE(g.ball().canDrag);
    // The very first test compares with the world origin and so reports moving.
    test::GolfRig fresh;
    fresh.play();
    fresh.seconds(0.1f);
    EXPECT_FALSE(fresh.ball().canDrag);
}

TEST(Ball, AShotPushesAlongTheDragByForceTimesLengthAndCostsAStroke) {
    Ready g;
    g.float_({-20, 5040, 5});
    g.shoot({2, 0});  // 2 world units to the right: a force of 400 for one physics step
    g.frames(2);
    EXPECT_NEAR(g.body().velocity().x, 400 * 0.02f / g.body().mass(), 0.05f);
    EXPECT_NEAR(g.body().velocity().y, 0, 0.05f);
    EXPECT_EQ(g.ball().hitcount, 4);
    EXPECT_FALSE(g.ball().canDrag);  // moving: no second shot before it rests
    g.shoot({0, 3});
    EXPECT_EQ(g.ball().hitcount, 4);
    EXPECT_FALSE(g.gm().dragArrow->activeSelf());
}

TEST(Ball, ReleasesThatDoNotShoot) {
    struct Case {
        const char* what;
        std::function<void(Ready&)> prepare;
        std::function<void(Ready&)> release;
    };
    auto tap = [](Ready& g, float pixels, bool sameFrame) {
        g.t().input().pointerDown({300, 600});
        if (!sameFrame) g.frames(1);
        g.t().input().pointerUp({300 + pixels, 600});
        g.frames(2);
    };
    const Case cases[] = {
        {"a tap without a drag", [](Ready&) {}, [&](Ready& g) { tap(g, 0, false); }},
        {"a drag shorter than the threshold", [](Ready&) {}, [&](Ready& g) { tap(g, 5, false); }},
        {"press and release in one frame", [](Ready&) {}, [&](Ready& g) { tap(g, 80, true); }},
        {"a release without a press", [](Ready&) {},
         [](Ready& g) {
             g.t().input().pointerUp({400, 600});
             g.frames(2);
         }},
        {"the ball still rolling",
         [](Ready& g) {
             g.body().setVelocity({3, 0});
             g.seconds(0.3f);
         },
         [](Ready& g) {
             g.shoot({10, 10});
         }},
        {"no strokes left", [](Ready& g) { g.ball().hitcount = 0; },
         [](Ready& g) {
             g.shoot({10, 10});
         }},
        {"shooting not allowed", [](Ready& g) { g.ball().canHit = false; },
         [](Ready& g) {
             g.shoot({10, 10});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ready g;
        c.prepare(g);
        const int strokes = g.ball().hitcount;
        c.release(g);
        EXPECT_EQ(g.ball().hitcount, strokes);
        EXPECT_FALSE(g.gm().dragArrow->activeSelf());
        // Nothing pushed it: it stays on the platform (or rolls on as it was).
        EXPECT_LT(g.body().velocity().y, 1.0f);
    }
}

TEST(Ball, TheArrowFollowsTheDragAndShowsWhetherAShotIsAllowed) {
    Ready g;
    g.t().input().pointerDown({320, 600});
    g.frames(1);
    g.t().input().pointerMove({320 + 85, 600 + 85});  // 10 units to the right, 10 up
    g.frames(1);
    GameObject& arrow = *g.gm().dragArrow;
    EXPECT_TRUE(arrow.activeSelf());
    EXPECT_NEAR(arrow.transform().eulerAngles().z, 45, 0.5f);
    EXPECT_NEAR(arrow.transform().find("Body")->localScale().x, 14.14f, 0.2f);
    Vec3 head = arrow.transform().find("Head")->position();
    Vec3 tip = g.gm().targetArrow->transform().position();
    EXPECT_NEAR(head.x, tip.x, 1e-3f);
    EXPECT_NEAR(head.y, tip.y, 1e-3f);
    EXPECT_EQ(g.arrowColour(), g.gm().isMoving);
    g.ball().hitcount = 0;
    g.frames(1);
    EXPECT_EQ(g.arrowColour(), g.gm().isNotMoving);
    g.t().input().pointerUp({405, 685});
    g.frames(1);
    EXPECT_FALSE(arrow.activeSelf());
}

TEST(Ball, TheWindPushesOnlyTheBallInTheAir) {
    Ready g;
    g.gm().windForce = 4;  // towards -x
    const Vec3 resting = g.ballAt();
    g.seconds(1);
    EXPECT_TRUE(g.ball().isGrounded);
    EXPECT_NEAR(g.ballAt().x, resting.x, 1e-3f);
    g.gm().windForce = 0;
    g.float_({-20, 5040, 5});
    g.gm().windForce = 4;
    g.frames(1);
    EXPECT_FALSE(g.ball().isGrounded);
    g.seconds(1);
    EXPECT_LT(g.body().velocity().x, -1);
    g.gm().windForce = 0;
    g.frames(1);  // the last push of the wind acts in this frame's step
    g.float_({-20, 5040, 5});
    g.seconds(1);
    EXPECT_EQ(g.body().velocity().x, 0);
}

TEST(Ball, LeavingTheScreenSidewaysPutsItBackAndClearsItsTrailForAMoment) {
    Ready g;
    int resets = 0;
    int id = PlaneGen2::ResetPositionPlayer.subscribe([&] { ++resets; });
    TrailRenderer& trail = *g.ball().getComponent<TrailRenderer>();
    const float length = trail.time();
    ASSERT_GT(length, 0);
    g.body().setVelocity({0, 5});
    g.place({g.cam().transform().position().x + g.gm().width * 0.5f + 1, 5030, 5});
    g.frames(2);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(g.g2().isOutOfScreen || g.ballAt().x < 0);
    EXPECT_NEAR(g.ballAt().x, g.g2().playerStartPos.x, 1e-3f);
    EXPECT_EQ(trail.time(), 0);
    EXPECT_EQ(trail.positionCount(), 0u);
    g.seconds(length + 0.1f);
    EXPECT_EQ(trail.time(), length);
    EXPECT_LT(g.body().velocity().length(), 1);
    PlaneGen2::ResetPositionPlayer.unsubscribe(id);
}

TEST(Ball, OutOfStrokesAndAtRestItDiesOnceAndTheGameIsOver) {
    Ready g;
    int died = 0;
    int id = PlayerController::PlayerDied.subscribe([&] { ++died; });
    g.ball().hitcount = 0;
    g.seconds(0.5f);
    EXPECT_EQ(died, 0);
    g.seconds(2);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(g.gm().getGameState(), GameState::GameOver);
    EXPECT_EQ(GameManager::getGameCount(), 1);
    EXPECT_FALSE(g.ball().enabled());
    g.seconds(2);
    EXPECT_EQ(died, 1);
    PlayerController::PlayerDied.unsubscribe(id);
}

TEST(Ball, TheLastStrokeSunkIsNoDeath) {
    Ready g;
    g.ball().hitcount = 0;  // as after the last shot
    g.dropIntoCup();
    g.seconds(3);
    EXPECT_EQ(g.ball().hitcount, 3);
    EXPECT_EQ(g.gm().getGameState(), GameState::Playing);
}

TEST(Ball, APressOnTheScreenInterfaceIsNoShot) {
    Ready g;
    auto* ui = GameObject::find("Interface")->getComponent<UIManager>();
    ui->playBtn->setActive(true);  // the PLAY button up while the ball rests
    g.frames(1);
    auto at = g.t().pointOf("playBtn");
    ASSERT_TRUE(at);
    const int strokes = g.ball().hitcount;
    g.shoot(Vec2{8, 8}, 0.1f, *at);
    g.frames(2);
    EXPECT_EQ(g.ball().hitcount, strokes);
    EXPECT_FALSE(g.gm().dragArrow->activeSelf());
}
