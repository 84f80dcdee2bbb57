// The small behaviours designers attach to scene objects.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/RacerRig.h"
#include "game/core/GamePlayController.h"
#include "game/world/CameraMove.h"
#include "game/world/GUIManager.h"
#include "game/world/ObjectRotate.h"
#include "game/world/rockRotate.h"
#include "game/world/scrollUv.h"
#include "game/world/skyFollow.h"
#include "game/world/tweens.h"
#include "game/world/uvscro.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"

using namespace nitro;
using namespace nitro::test;

namespace {

// Tests build their object switched off, set the behaviour's fields and only then activate it, so
// that whatever runs on activation already sees the final settings. The engine keeps its default
// of 1/60 s a frame, so seconds(1) is 60 frames.
class SceneryTest : public ::testing::Test {
  protected:
    // An inactive object to fill in, then switch on.
    GameObject* object(const char* name, Transform* parent = nullptr) {
        GameObject* g = t.scene().createObject(name, parent);
        g->setActive(false);
        return g;
    }
    // Holds the key for one frame and leaves it up for another, so two calls in a row with the
    // same key count as two separate presses. Each call runs two frames.
    void key(Key k) {
        t.input().keyDown(k);
        t.frames(1);
        t.input().keyUp(k);
        t.frames(1);
    }

    // Declared before the engine, so it is constructed first and destroyed last and is in place
    // during the engine's start and shutdown.
    QuietLog quiet;
    GameTestEngine t;
};

}  // namespace

TEST_F(SceneryTest, ScrollUvMovesTheTextureOneWidthPerSecondWithTheDefaultRate) {
    GameObject* g = object("Water");
    g->addComponent<MeshRenderer>();
    auto* s = g->addComponent<scrollUv>();
    g->setActive(true);
    t.seconds(1);
    auto* r = g->getComponent<MeshRenderer>();
    EXPECT_EQ(s->mat, r->material());  // the renderer's own copy
    EXPECT_NEAR(r->material()->getTextureOffset("_MainTex").x, 1, 1e-4);
    EXPECT_NEAR(r->material()->getTextureOffset("_MainTex").y, 0, 1e-6);
    // 1 + 1.5 gives 2.5; an offset folded back into 0 to 1 would read 0.5 here.
    t.seconds(1.5f);
    EXPECT_NEAR(r->material()->getTextureOffset("_MainTex").x, 2.5f, 1e-3);  // it never wraps
}

TEST_F(SceneryTest, UvscroKeepsCountingWhileItsRendererIsOffAndAppliesOnlyWhenOn) {
    GameObject* g = object("Sky");
    auto* r = g->addComponent<MeshRenderer>();
    // Two materials, so that the test can tell the one picked by materialIndex from its neighbour,
    // which has to stay at (0, 0).
    r->setSharedMaterials({std::make_shared<Material>(), std::make_shared<Material>()});
    auto* s = g->addComponent<uvscro>();
    s->materialIndex = 1;
    s->uvAnimationRate = {0, 0.5f};
    g->setActive(true);
    t.seconds(1);
    EXPECT_NEAR(r->sharedMaterials()[1]->getTextureOffset("_MainTex").y, 0.5f, 1e-3);
    EXPECT_EQ(r->sharedMaterials()[0]->getTextureOffset("_MainTex"), Vec2(0, 0));
    r->setEnabled(false);
    // At 0.5 a second the count grows by 1.0 during these two seconds, while the material stays at
    // the 0.5 it had when the renderer went off.
    t.seconds(2);
    EXPECT_NEAR(r->sharedMaterials()[1]->getTextureOffset("_MainTex").y, 0.5f, 1e-3);
    r->setEnabled(true);
    // One frame is enough to catch up: 0.5 + 1.0, plus about 0.008 for the frame itself, which the
    // tolerance of 0.02 covers.
    t.frames(1);
    EXPECT_NEAR(r->sharedMaterials()[1]->getTextureOffset("_MainTex").y, 1.5f, 0.02f);
}

TEST_F(SceneryTest, TheSkyFollowsAlongAndAcrossButNotUpAndStopsWhenTheRunEnds) {
    GameObject* target = t.scene().createObject("Bike");
    GameObject* g = object("SkyDome");
    auto* s = g->addComponent<skyFollow>();
    s->targetTrans = &target->transform();
    s->offset = {1, 50, 300};
    g->setActive(true);
    // x is 3 + 1 = 4 and z is 100 + 300 = 400, but y is the offset's own 50, without the target's
    // 7.
    target->transform().setPosition({3, 7, 100});
    t.frames(1);
    EXPECT_EQ(g->transform().position(), Vec3(4, 50, 400));
    // This flag is static and outlives the scene's objects; the engine's teardown puts it back, so
    // the next test does not begin with an ended run.
    GamePlayController::isGameEnded = true;
    target->transform().setPosition({-2, 0, 500});
    t.frames(3);
    EXPECT_EQ(g->transform().position(), Vec3(4, 50, 400));
}

TEST_F(SceneryTest, ASlideDeactivatedHalfwayReturnsAtOnceAndSlidesInAgainFromTheSameSide) {
    GameObject* panel = t.scene().createObject("Panel");
    GameObject* g = object("Message", &panel->transform());
    // The resting place has to be set before activation, because the slide starts relative to it:
    // x is 1 + 20 = 21.
    g->transform().setLocalPosition({1, 2, 0});
    auto* s = g->addComponent<tweens>();
    s->buttonTween = tweens::Tweenbuttons::slideToRightSide;
    g->setActive(true);
    // No frame has run yet, so the jump to the starting side happens during setActive itself and
    // the panel is not drawn at rest first.
    EXPECT_EQ(g->transform().localPosition(), Vec3(21, 2, 0));
    t.seconds(0.5f);
    EXPECT_NE(g->transform().localPosition(), Vec3(21, 2, 0));
    // Switching off must restore the resting place at once. If the halfway position were taken for
    // it, the next slide would start beyond 21 and end in the wrong place.
    g->setActive(false);
    EXPECT_EQ(g->transform().localPosition(), Vec3(1, 2, 0));
    g->setActive(true);
    EXPECT_EQ(g->transform().localPosition(), Vec3(21, 2, 0));
    t.seconds(1.1f);
    EXPECT_NEAR(Vec3::distance(g->transform().localPosition(), {1, 2, 0}), 0, 1e-4);
}

TEST_F(SceneryTest, ASlideThatHidesItselfGoesOneAndAHalfSecondsAfterArriving) {
    GameObject* g = object("Award");
    g->transform().setLocalPosition({0, 1, 0});
    auto* s = g->addComponent<tweens>();
    s->buttonTween = tweens::Tweenbuttons::bringToTop;
    s->canDisableOnComplete = true;
    g->setActive(true);
    EXPECT_EQ(g->transform().localPosition(), Vec3(0, 41, 0));
    // The slide takes one second and the wait 1.5, so the object hides at about 2.5 s. The checks
    // at 2.4 s and 2.6 s lie on either side of that.
    t.seconds(2.4f);
    EXPECT_TRUE(g->activeSelf());
    t.seconds(0.2f);
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(g->transform().localPosition(), Vec3(0, 1, 0));
}

TEST_F(SceneryTest, RocksFaceOneOfThirtySixDirectionsAndDropTheBehaviour) {
    std::map<int, int> yaws;
    std::vector<GameObject*> rocks;
    // With 36 equally likely directions, 3600 rocks give about 100 each. If 360 were drawn as a
    // 37th value, direction 0 would get about 195, well above the limit of 160 below.
    for (int i = 0; i < 3600; ++i) {
        GameObject* g = t.scene().createObject("Rock");
        g->addComponent<rockRotate>();
        rocks.push_back(g);
    }
    t.frames(2);
    for (GameObject* g : rocks) {
        EXPECT_EQ(g->getComponent<rockRotate>(), nullptr);
        const float y = g->transform().eulerAngles().y;
        const int tens = static_cast<int>(std::lround(y / 10)) % 36;
        EXPECT_NEAR(y, std::fmod(tens * 10.0f, 360.0f), 0.01f);
        ++yaws[tens];
    }
    EXPECT_EQ(yaws.size(), 36u);
    // 360 would fold onto 0 and make it twice as common as the others.
    EXPECT_LT(yaws[0], 160);
}

TEST_F(SceneryTest, TheShowcaseWrapsAroundItsModelsBothWays) {
    GameObject* g = object("Showcase");
    auto* m = g->addComponent<GUIManager>();
    for (const char* n : {"M0", "M1", "M2"}) m->bikes.push_back(t.scene().createObject(n));
    m->curBikeNo = 2;
    g->setActive(true);
    t.frames(1);
    // Gives the index of the one active model, or -1 when none or several are active, so each
    // check also proves that the other models are hidden.
    auto shown = [&] {
        int which = -1, count = 0;
        for (size_t i = 0; i < m->bikes.size(); ++i)
            if (m->bikes[i]->activeSelf()) which = static_cast<int>(i), ++count;
        return count == 1 ? which : -1;
    };
    EXPECT_EQ(shown(), 2);
    key(Key::RightArrow);
    EXPECT_EQ(shown(), 0);
    key(Key::LeftArrow);
    EXPECT_EQ(shown(), 2);
    // A plain step from 2 to 1, after the two steps that crossed the ends of the list (2 to 0 and
    // 0 to 2).
    key(Key::LeftArrow);
    EXPECT_EQ(shown(), 1);
}

TEST_F(SceneryTest, DraggingTurnsTheModelMinusOnePointSevenFiveDegreesPerAxisUnitWithinTheLimits) {
    GameObject* g = object("Turntable");
    auto* r = g->addComponent<ObjectRotate>();
    r->speed = 30;
    g->setActive(true);
    t.seconds(1);
    // One frame of spin is 30 / 60 = 0.5 degrees, so the tolerance allows for a frame more or
    // less.
    EXPECT_NEAR(g->transform().eulerAngles().y, 30, 0.6f);  // idle spin

    t.input().pointerDown({300, 500});
    t.frames(1);
    const Quat held = g->transform().rotation();
    t.frames(5);  // a finger resting on the screen: no spin, no drag
    EXPECT_NEAR(Quat::angle(g->transform().rotation(), held), 0, 1e-4);
    t.input().pointerMove({310, 500});  // "Mouse X" reads +1
    t.frames(1);
    EXPECT_FLOAT_EQ(r->x, -1.75f);
    // The yaw is -1.75 itself and not -1.75 added to the 30 degrees of idle spin: a drag sets the
    // rotation from x alone.
    EXPECT_NEAR(Quat::angle(g->transform().rotation(), Quat::euler(0, -1.75f, 0)), 0, 1e-3);
    // Each frame's -2 turns the model by +3.5 degrees, so 400 frames ask for 1400 degrees in all,
    // far enough to meet the limit at 360 several times over.
    for (int i = 0; i < 400; ++i) {
        t.input().pointerMove({310.0f - 20 * (i + 1), 500});  // -2 per frame
        t.frames(1);
        EXPECT_GE(r->x, -360);
        EXPECT_LE(r->x, 360);
    }
}

TEST_F(SceneryTest, AfterSTheCameraRigRunsBackwardsAtTwentyUnitsPerSecondFromItsViewPoint) {
    GameObject* g = object("Rig");
    GameObject* cam = t.scene().createObject("Cam", &g->transform());
    auto* m = g->addComponent<CameraMove>();
    // A speed unlike the -20 that S brings, so that the change shows.
    m->moveSpeed = 3;
    m->mainCamera = cam;
    g->setActive(true);
    t.frames(1);
    EXPECT_NEAR(Quat::angle(cam->transform().localRotation(), Quat::euler(18, 180, 0)), 0, 1e-3);
    t.input().keyDown(Key::S);
    t.frames(1);
    t.input().keyUp(Key::S);
    EXPECT_EQ(m->moveSpeed, -20);
    EXPECT_NEAR(Quat::angle(cam->transform().localRotation(), Quat::euler(19, 180, 0)), 0, 1e-3);
    const Vec3 from = g->transform().position();
    // The rig may already have travelled for a frame, 20 / 60 or about 0.33 units, which the
    // tolerance allows for.
    EXPECT_NEAR(Vec3::distance(from, {0, 2, 10}), 0, 0.5f);
    // The key is up by now, so the backward run has to go on by itself: two seconds at -20 make
    // -40 along z, with x and y untouched.
    t.seconds(2);
    EXPECT_NEAR(g->transform().position().z, from.z - 40, 0.5f);
    EXPECT_EQ(g->transform().position().x, 0);
    EXPECT_EQ(g->transform().position().y, 2);
}
