/*
 * Runs tweens on real scene objects in a test engine with a fixed step of 1/60 s, so that a
 * duration turns into an exact number of frames. A typical test makes an object, starts a tween on
 * it, steps the engine and then reads the transform or what a Receiver recorded. Callbacks are
 * given by method name and reach Receiver through its description in the type registry. The tests
 * cover timing, spaces, replacement, pausing and destruction, and compile-time checks guard the
 * option names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scene/Describe.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Time.h"
#include "support/TestEngine.h"
#include "tween/Easing.h"
#include "tween/Tween.h"
#include "tween/TweenSystem.h"

using namespace nitro;

namespace {

// Receives tween callbacks by name, as game behaviours do.
struct Receiver : Behaviour {
    std::vector<float> values;
    int completes = 0;
    // Holds the number of updates seen when done() ran, or -1 if it has not run. It lets a test
    // check that the last update came before the completion, which the two counts alone could not
    // show.
    int updatesAtComplete = -1;
    void changeValue(float v) { values.push_back(v); }
    void done() {
        ++completes;
        updatesAtComplete = static_cast<int>(values.size());
    }
    // The strings are what tweens pass as onUpdate and onComplete, so renaming one here means
    // changing the tests that use it.
    static void describe(Describe<Receiver>& d) {
        d.method("changeValue", &Receiver::changeValue).method("done", &Receiver::done);
    }
};

// Moves its object forward a little every frame, like a camera drifting after a crash.
struct Drift : Behaviour {
    // Adds to the current position instead of setting it, so a tween that wrote absolute positions
    // over it would wipe out the drift.
    void update() override { transform().translate({0, 0, 0.1f}, Space::World); }
};

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { TypeRegistry::instance().add<Receiver>("TweenTestReceiver"); }

    // The fixed frame time is what the frame counts below rest on: 0.5 s is 30 frames and 1 s is
    // 60. The tween system is added by hand in the install hook.
    test::TestEngine t{{.assetDir = "", .frameTime = 1.0f / 60.0f, .install = [](Engine& e) {
                            e.addSystem(std::make_unique<TweenSystem>());
                        }}};

    GameObject* make(const char* name, Vec3 position = {}) {
        GameObject* g = t.scene().createObject(name);
        g->transform().setPosition(position);
        return g;
    }
};

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(TweenTest, ValueTweenCallsUpdateEveryFrameWithEasedValuesThenCompletesOnce) {
    GameObject* g = make("counter");
    auto* r = g->addComponent<Receiver>();
    // One second gives 60 updates, the first of them already one frame in, so values[i] belongs to
    // t = (i + 1) / 60. The ten frames beyond that would show any extra update or second
    // completion.
    Tween::valueTo(g, 0, 10,
                   {.time = 1,
                    .ease = EaseType::EaseInOutCubic,
                    .onUpdate = "changeValue",
                    .onComplete = "done"});
    t.frames(70);
    ASSERT_EQ(r->values.size(), 60u);
    for (int i = 0; i < 60; ++i)
        EXPECT_NEAR(r->values[i], 10 * Easing::evaluate(EaseType::EaseInOutCubic, (i + 1) / 60.0f),
                    1e-3f)
            << "frame " << i;
    EXPECT_EQ(r->values.back(), 10.0f);
    // Index 14 is t = 0.25, where the cubic gives 10 * 0.0625 = 0.625; a linear tween would be at
    // 2.5.
    EXPECT_LT(r->values[14], 10 * 0.5f * 0.5f);  // eased, not linear: slow start
    EXPECT_EQ(r->completes, 1);
    EXPECT_EQ(r->updatesAtComplete, 60);  // the last update comes before the completion
    EXPECT_EQ(Tween::count(g), 0);
}

TEST_F(TweenTest, DelayAndTimeScaleZeroHoldATween) {
    GameObject* g = make("counter");
    auto* r = g->addComponent<Receiver>();
    Tween::valueTo(g, 0.0f, 1.0f,
                   {.time = 0.5f,
                    .delay = 0.5f,
                    .ease = EaseType::Linear,
                    .onUpdate = "changeValue",
                    .onComplete = "done"});
    // The delay lasts 30 frames, so after 29 no update may have arrived. Six more frames put the
    // tween a little way into its run, which is where it is frozen.
    t.frames(29);
    EXPECT_TRUE(r->values.empty());
    t.frames(6);
    ASSERT_FALSE(r->values.empty());
    size_t held = r->values.size();
    Time::setTimeScale(0);
    t.frames(120);
    EXPECT_EQ(r->values.size(), held);
    EXPECT_EQ(r->completes, 0);
    Time::setTimeScale(1);
    // About 35 of the 60 frames of delay and run were used before the freeze, so 40 more are
    // enough to finish.
    t.frames(40);
    EXPECT_EQ(r->completes, 1);
    EXPECT_EQ(r->values.back(), 1.0f);
}

TEST_F(TweenTest, DelayIsInScaledTime) {
    GameObject* g = make("counter");
    auto* r = g->addComponent<Receiver>();
    Time::setTimeScale(0.5f);
    // With no duration, completion marks the end of the delay alone. At half speed 0.5 s takes 60
    // frames: 55 fall short and 65 are past it, while an unscaled delay would have ended after 30.
    Tween::valueTo(g, 0, 1, {.time = 0, .delay = 0.5f, .onComplete = "done"});
    t.frames(55);  // 0.46 s of scaled time
    EXPECT_EQ(r->completes, 0);
    t.frames(10);
    EXPECT_EQ(r->completes, 1);
}

TEST_F(TweenTest, LocalMovesHappenInTheParentsSpace) {
    struct Case {
        bool local;
        Vec3 expectedWorld;
    };
    // Parent at (10, 0, 0), turned 90 degrees about y and scaled by 2: local (1, 0, 0) lies
    // at world (10, 0, -2).
    for (Case c : {Case{true, {10, 0, -2}}, Case{false, {1, 0, 0}}}) {
        GameObject* parent = make("parent", {10, 0, 0});
        parent->transform().setRotation(Quat::euler(0, 90, 0));
        parent->transform().setLocalScale({2, 2, 2});
        GameObject* child = t.scene().createObject("child", &parent->transform());
        Tween::moveTo(child, Vec3{1, 0, 0}, {.time = 0.5f, .isLocal = c.local});
        // Frame 15 is halfway through the 30-frame move. The position there must differ from both
        // the start, which is the parent's origin, and the target, so a jump at either end fails.
        t.frames(15);
        Vec3 mid = child->transform().position();
        t.frames(20);
        expectNear(child->transform().position(), c.expectedWorld);
        EXPECT_GT(Vec3::distance(mid, parent->transform().position()),
                  0.01f);  // it moved gradually
        EXPECT_GT(Vec3::distance(mid, c.expectedWorld), 0.01f);
        // Removes the parent before the next case builds another one with the same name.
        destroyImmediate(*parent);
    }
}

TEST_F(TweenTest, MoveByUsesTheObjectsOwnAxesAndMoveAddTheWorldAxes) {
    GameObject* a = make("a", {0, 0, 0});
    GameObject* b = make("b", {0, 0, 0});
    a->transform().setRotation(Quat::euler(0, 90, 0));
    b->transform().setRotation(Quat::euler(0, 90, 0));
    // A turn of 90 degrees about y carries +z onto +x, so the same (0, 0, 5) ends at (5, 0, 0)
    // along the object's own axes and at (0, 0, 5) along the world's.
    Tween::moveBy(a, Vec3{0, 0, 5}, {.time = 0.2f});
    Tween::moveAdd(b, Vec3{0, 0, 5}, {.time = 0.2f});
    t.frames(20);
    expectNear(a->transform().position(), {5, 0, 0});
    expectNear(b->transform().position(), {0, 0, 5});
}

TEST_F(TweenTest, RotateAndScaleReachTheirTargets) {
    GameObject* g = make("g");
    Tween::rotateTo(g, Vec3{0, 25, 0}, {.time = 1});
    Tween::scaleTo(g, Vec3{3, 3, 3}, {.time = 0.5f, .ease = EaseType::EaseOutQuad});
    t.frames(61);
    EXPECT_LT(Quat::angle(g->transform().rotation(), Quat::euler(0, 25, 0)), 0.01f);
    expectNear(g->transform().localScale(), {3, 3, 3});
}

TEST_F(TweenTest, ShakesAndPunchesReturnToTheStartEvenWhileOtherMotionGoesOn) {
    using Start = void (*)(TweenTarget, Vec3, const TweenOptions&);
    struct Case {
        const char* name;
        // The four functions share one signature, so a plain function pointer lets a single loop
        // body test them all.
        Start start;
        Vec3 amount;
    };
    const Case cases[] = {
        {"shakePosition", &Tween::shakePosition, {1, 1, 1}},
        {"punchPosition", &Tween::punchPosition, {1, 1, 0}},
        {"punchRotation", &Tween::punchRotation, {30, 30, 30}},
        {"punchScale", &Tween::punchScale, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool drifting : {false, true}) {
            GameObject* g = make("g", {1, 2, 3});
            g->transform().setRotation(Quat::euler(10, 20, 30));
            g->transform().setLocalScale({2, 2, 2});
            // With Drift the object has no fixed place to return to. The shake must add its offset
            // to wherever the object is now and take it off again; restoring a saved position
            // would lose the drift.
            if (drifting) g->addComponent<Drift>();
            Vec3 p0 = g->transform().position();
            Quat q0 = g->transform().rotation();
            Vec3 s0 = g->transform().localScale();
            c.start(g, c.amount, {.time = 0.6f});
            float maxMove = 0;
            int frames = 0;
            // The effect lasts 36 frames, so 40 take it past its end. After the loop frames is 40,
            // which the expected drift of 4 units uses.
            for (; frames < 40; ++frames) {
                t.frames(1);
                // drifting counts as 0 or 1 in the product, so the expected drift vanishes in the
                // runs without Drift.
                Vec3 drift{0, 0, 0.1f * (frames + 1) * drifting};
                // Takes the largest change in position, rotation or scale, as each effect moves
                // just one of them. This shows that something happened before the checks that it
                // was undone.
                maxMove = std::max({maxMove, Vec3::distance(g->transform().position(), p0 + drift),
                                    Quat::angle(g->transform().rotation(), q0),
                                    Vec3::distance(g->transform().localScale(), s0)});
            }
            EXPECT_GT(maxMove, 0.1f);
            expectNear(g->transform().position(), p0 + Vec3{0, 0, 0.1f * frames * drifting}, 1e-3f);
            EXPECT_LT(Quat::angle(g->transform().rotation(), q0), 0.01f);
            expectNear(g->transform().localScale(), s0);
            destroyImmediate(*g);
        }
    }
}

TEST_F(TweenTest, DestroyingTheObjectStopsItsTweensWithoutCallbacks) {
    GameObject* g = make("g");
    GameObject* listener = make("listener");
    auto* other = listener->addComponent<Receiver>();
    // The callbacks go to a second object that outlives g, so their silence after the destruction
    // comes from the tweens stopping and not from a missing receiver.
    Tween::moveTo(g, Vec3{5, 0, 0}, {.time = 0.5f, .onComplete = {"done", listener}});
    Tween::valueTo(
        g, 0, 1,
        {.time = 0.5f, .onUpdate = {"changeValue", listener}, .onComplete = {"done", listener}});
    t.frames(10);
    EXPECT_EQ(Tween::count(g), 2);
    size_t updates = other->values.size();
    EXPECT_EQ(updates, 10u);
    destroy(*g);
    // Sixty frames are well past the 20 that both tweens still had to run, so a surviving one
    // would have completed by now.
    t.frames(60);
    EXPECT_EQ(other->values.size(), updates);
    EXPECT_EQ(other->completes, 0);
    EXPECT_EQ(t.engine().findSystem<TweenSystem>()->count(), 0);
}

TEST_F(TweenTest, CompletionGoesToTheCompleteTargetWhenGiven) {
    GameObject* g = make("g");
    GameObject* listener = make("listener");
    auto* own = g->addComponent<Receiver>();
    auto* other = listener->addComponent<Receiver>();
    // The target here is a component, where the test above names a game object. Both objects carry
    // a Receiver, so a call sent to the wrong one shows in its count.
    Tween::rotateTo(g, Vec3{-30, 0, 0}, {.time = 0.5f, .onComplete = {"done", other}});
    t.frames(40);
    EXPECT_EQ(own->completes, 0);
    EXPECT_EQ(other->completes, 1);
}

TEST_F(TweenTest, ANewTweenOfTheSameKindReplacesTheRunningOne) {
    GameObject* g = make("g");
    auto* r = g->addComponent<Receiver>();
    Tween::moveTo(g, Vec3{10, 0, 0}, {.time = 1, .onComplete = "done"});
    Tween::scaleTo(g, Vec3{2, 2, 2}, {.time = 1});
    t.frames(30);
    float xAtSwitch = g->transform().position().x;
    Tween::moveTo(g, Vec3{0, 4, 0}, {.time = 0.5f, .ease = EaseType::Linear});
    // Two means the new move and the scale; a replaced move that was still running would make it
    // three.
    EXPECT_EQ(Tween::count(g), 2);  // the scale goes on
    t.frames(1);
    EXPECT_LT(g->transform().position().x,
              xAtSwitch);  // the new move starts from where the old one was
    t.frames(60);
    expectNear(g->transform().position(), {0, 4, 0});
    expectNear(g->transform().localScale(), {2, 2, 2});
    // The first move would have ended by now. Being replaced does not count as completing, so its
    // callback stays silent.
    EXPECT_EQ(r->completes, 0);
}

TEST_F(TweenTest, AnInactiveObjectHoldsItsTweenUntilItIsActiveAgain) {
    GameObject* g = make("g");
    Tween::moveTo(g, Vec3{6, 0, 0}, {.time = 1, .ease = EaseType::Linear});
    t.frames(30);
    g->setActive(false);
    float x = g->transform().position().x;
    t.frames(60);
    EXPECT_EQ(g->transform().position().x, x);
    g->setActive(true);
    t.frames(15);
    // 30 frames before the pause and 15 after it make 45 of 60, and 6 * 0.75 = 4.5. Had time run
    // on while the object was inactive, x would already be 6.
    EXPECT_NEAR(g->transform().position().x, 4.5f, 1e-3f);
    t.frames(20);
    EXPECT_NEAR(g->transform().position().x, 6.0f, 1e-4f);
}

TEST_F(TweenTest, SingleAxesLeaveTheOthersAlone) {
    GameObject* g = make("g", {1, 2, 3});
    // Only y is set, so x and z must keep the values the object has.
    Tween::moveTo(g, TweenAxes{.y = 7}, {.time = 0.2f});
    t.frames(20);
    expectNear(g->transform().position(), {1, 7, 3});
}

// Options are named fields: a misspelt one, or one of the wrong kind, does not compile.
template <class O>
concept TakesTime = requires {
    O{.time = 0.5f, .ease = EaseType::Linear, .onComplete = "done"};
};
// The check has to depend on a template parameter: then an unknown field makes the concept false,
// whereas with a concrete type it would stop the build.
template <class O>
concept TakesMisspeltTime = requires {
    O{.tiem = 0.5f};
};
template <class O>
concept TakesWordsForTime = requires {
    O{.time = "soon"};
};
// Proves that the options can be built this way at all; without it the two negative checks could
// hold for an unrelated reason.
static_assert(TakesTime<TweenOptions>);
static_assert(!TakesMisspeltTime<TweenOptions>);
static_assert(!TakesWordsForTime<TweenOptions>);

TEST_F(TweenTest, NegativeTimesAndDelaysCountAsZeroAndUnsetOptionsKeepTheirDefaults) {
    GameObject* now = make("now");
    GameObject* later = make("later");
    // A single frame must be enough to arrive, which shows that neither negative value holds the
    // tween back or runs it backwards.
    Tween::moveTo(now, Vec3{1, 0, 0}, {.time = -1, .delay = -1});
    Tween::moveTo(later, Vec3{1, 0, 0});
    t.frames(1);
    expectNear(now->transform().position(), {1, 0, 0});
    EXPECT_LT(later->transform().position().x, 1);
    t.frames(60);  // the default time of one second
    expectNear(later->transform().position(), {1, 0, 0});
}
