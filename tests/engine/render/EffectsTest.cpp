/*
 * Checks trails, particles, animator states and the camera blur by stepping a test engine through
 * simulated time or drawing a picture. The trail, particle and animator tests read the component's
 * state after whole frames, or straight after a call that must act at once. The blur test compares
 * pixels, so it needs a GPU context and is skipped where there is none.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "render/Animator.h"
#include "render/BlurEffect.h"
#include "render/Camera.h"
#include "render/Image.h"
#include "render/Material.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/Shader.h"
#include "render/TrailRenderer.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"

using namespace nitro;

namespace {
class EffectsTest : public ::testing::Test {
  protected:
    test::TestEngine t{test::renderOptions("")};
};
}  // namespace

TEST_F(EffectsTest, TrailKeepsItsTimeAndIsErasedWhenTheTimeIsZero) {
    GameObject* ball = t.scene().createObject("Ball");
    auto* trail = ball->addComponent<TrailRenderer>();
    trail->setTime(0.5f);
    // Well below the 0.1 moved per frame, so every frame adds a point: half a second holds 30
    // steps, hence 31 points.
    trail->setMinVertexDistance(0.01f);
    for (int i = 0; i < 60; ++i) {  // one second at 60 frames per second, moving 0.1 per frame
        ball->transform().translate({0.1f, 0, 0});
        t.frames(1);
    }
    // Half a second of points: about 30, none older than the time.
    EXPECT_NEAR(static_cast<int>(trail->positionCount()), 31, 2);
    Bounds b;
    ASSERT_TRUE(trail->bounds(b));
    // 30 steps of 0.1 make 3.0, and the trail's width adds half of itself at either end.
    EXPECT_NEAR(b.max().x - b.min().x, 3.0f + trail->startWidth(), 0.25f);
    // The points must go at once, without waiting for a frame.
    trail->setTime(0);
    EXPECT_EQ(trail->positionCount(), 0u);
    ball->transform().translate({0.1f, 0, 0});
    t.frames(3);
    EXPECT_EQ(trail->positionCount(), 0u);
    trail->setTime(0.5f);
    t.frames(1);
    ball->transform().translate({5, 0, 0});
    t.frames(1);
    // It grows again from where the ball was when the time came back, not from the old path.
    ASSERT_TRUE(trail->bounds(b));
    // The ball stood at 6.1 when the time came back. Points kept from the old path would reach
    // back to about 3 and fail this.
    EXPECT_GT(b.min().x, 6.0f - 1.0f);
}

TEST_F(EffectsTest, ParticlesEmitAtTheirRateAndTakeRandomValuesBetweenTwoConstants) {
    GameObject* fx = t.scene().createObject("Fx");
    auto* ps = fx->addComponent<ParticleSystem>();
    ps->emissionRate = 30;
    // Longer than the three seconds this test runs, so no particle dies and the count equals the
    // number emitted.
    ps->startLifetime = ParticleValue(10);
    // With no start speed and a point shape, the velocity over lifetime alone spreads the
    // particles.
    ps->startSpeed = ParticleValue(0);
    ps->shape = ParticleShape::Point;
    ps->velocityOverLifetime.y = ParticleValue(1, 3);
    ps->simulationSpace = SimulationSpace::World;
    EXPECT_TRUE(ps->isPlaying());  // plays on awake
    t.seconds(1);
    EXPECT_NEAR(static_cast<int>(ps->particleCount()), 30, 1);
    t.seconds(1);
    // After two seconds particles rose between 1 and 3 units per second of their age.
    Bounds b;
    ASSERT_TRUE(ps->bounds(b));
    EXPECT_GT(b.max().y, 3.5f);
    // The oldest particles are 2 seconds old, so at most 2 * 3 = 6 up; the rest allows for their
    // size.
    EXPECT_LT(b.max().y, 6.0f + 0.5f);
    ps->stop();
    size_t alive = ps->particleCount();
    t.seconds(1);
    EXPECT_EQ(ps->particleCount(), alive);  // stopped emitting, nothing has died yet
    // Stopping ends only the emission: the system counts as playing while particles live, and
    // clear below ends that too.
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    ps->clear();
    EXPECT_FALSE(ps->isPlaying());
    ps->emit(5);
    EXPECT_EQ(ps->particleCount(), 5u);
}

TEST_F(EffectsTest, AChangeOfTheVelocityOverLifetimeMovesTheLivingParticlesAtOnce) {
    GameObject* fx = t.scene().createObject("Rain");
    auto* ps = fx->addComponent<ParticleSystem>();
    // Ends the emission that starts on awake, so that the 50 emitted below are the ones measured.
    ps->stop();
    ps->startLifetime = ParticleValue(10);
    ps->startSpeed = ParticleValue(0);
    ps->shape = ParticleShape::Point;
    ps->simulationSpace = SimulationSpace::World;
    ps->velocityOverLifetime.y = ParticleValue(-20, -10);
    ps->emit(50);
    t.seconds(1);
    Bounds calm;
    ASSERT_TRUE(ps->bounds(calm));
    // A wind of 2 blows from the right: every particle drifts at -2 from now on, and falls
    // at its own speed within the new range.
    ps->velocityOverLifetime.x = ParticleValue(-2);
    ps->velocityOverLifetime.y = ParticleValue(-20, 5);
    t.seconds(1);
    Bounds windy;
    ASSERT_TRUE(ps->bounds(windy));
    EXPECT_NEAR(windy.center.x, calm.center.x - 2, 0.1f);
    EXPECT_NEAR(windy.size().x, calm.size().x, 0.1f);
    // At the extremes one particle goes from -10 to -5 and another from -20 to -40, a spread of 35
    // against 10 before. Random draws seldom hit both ends, so only more than 10 extra is asked.
    EXPECT_GT(windy.size().y, calm.size().y + 10);  // the spread widened from 10 to 25
}

TEST_F(EffectsTest, AnimatorStatesTriggersAndFollowUps) {
    GameObject* arrow = t.scene().createObject("Arrow");
    arrow->setActive(false);
    auto* anim = arrow->addComponent<Animator>();
    AnimatorState idle;
    idle.name = "Idle";
    AnimatorState left;
    left.name = "WindLeft";
    left.duration = 1;
    left.loop = false;
    left.next = "Idle";
    left.position = {{0, 0, 0}, {-2, 0, 0}};
    anim->states = {idle, left};
    anim->transitions = {{"", "Left", "WindLeft"}};
    // Activated only once the states and transitions are in place, so the animator starts with
    // them and enters Idle.
    arrow->setActive(true);
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->setTrigger("Left");
    t.frames(1);
    EXPECT_EQ(anim->currentState(), "WindLeft");
    t.seconds(0.5f);
    // Halfway through the one second clip x is halfway from 0 to -2. The tolerance covers the
    // frame that took the trigger, worth about 0.03.
    EXPECT_NEAR(arrow->transform().localPosition().x, -1.0f, 0.05f);
    t.seconds(0.6f);
    EXPECT_EQ(anim->currentState(), "Idle");
    // Idle is given no positions here, so it leaves the object where the clip ended.
    EXPECT_NEAR(arrow->transform().localPosition().x, -2.0f, 1e-4f);
    anim->play("WindLeft");
    // No frame has run since play, so it must apply the clip's first position itself.
    EXPECT_EQ(arrow->transform().localPosition().x, 0.0f);
    EXPECT_TRUE(anim->isInState("WindLeft"));
}

TEST(BlurEffectTest, ABlurredCameraSoftensItsPictureOnlyWhileTheEffectIsOn) {
    test::TestEngine t{test::renderOptions("")};
    RenderSystem& rs = test::renderSystem(t);
    if (!rs.prepareGpu()) GTEST_SKIP() << "no off-screen OpenGL on this machine";
    GameObject* camObject = t.scene().createObject("Camera");
    camObject->transform().setPosition({0, 0, -5});
    auto* cam = camObject->addComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 1;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black();
    // A white card over the left half of the picture.
    GameObject* card = t.scene().createObject("Card");
    // Spans x from -2 to 0, and the view shows -1 to 1 over 256 pixels, so the card's edge falls
    // at pixel 128.
    card->transform().setPosition({-1, 0, 0});
    card->transform().setLocalScale({2, 4, 1});
    card->addComponent<MeshFilter>()->setSharedMesh(Mesh::builtin("quad"));
    card->addComponent<MeshRenderer>()->setSharedMaterial(
        std::make_shared<Material>(Shader::find("Unlit")));
    // Counts the pixels of the middle row that are neither black nor white, which is the width of
    // the edge, and also returns a pixel 120 away from it.
    auto greys = [&] {
        Image img = rs.renderToImage(*cam, 256, 256);
        int grey = 0;
        for (int x = 0; x < 256; ++x) {
            float v = img.pixel(x, 128).r;
            grey += v > 0.1f && v < 0.9f;
        }
        return std::pair{grey, img.pixel(8, 128).r};
    };
    auto [sharp, left] = greys();
    EXPECT_LE(sharp, 2);
    EXPECT_GT(left, 0.95f);
    auto* blur = camObject->addComponent<BlurEffect>();
    auto [soft, stillWhite] = greys();
    EXPECT_GE(soft, 16);
    EXPECT_GT(stillWhite, 0.9f);  // far from the edge the picture keeps its colour
    blur->setEnabled(false);
    EXPECT_LE(greys().first, 2);
}
