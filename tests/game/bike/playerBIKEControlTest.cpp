/*
 * Checks the riding and crashing of the player's bike by running frames of a loaded scene. A test
 * puts the tilt, brakes, speed factor or position in place, lets the rig advance, then reads the
 * Rigidbody, the model under backAnchor or the HUD. Brakes, speed factor and nitrous count are
 * static, so they are written before the frame that should react to them. The crash tests call the
 * collision handler directly and then let time run.
 */
#include "game/bike/playerBIKEControl.h"

#include <gtest/gtest.h>

#include "audio/AudioSource.h"
#include "game/RacerRig.h"
#include "game/hud/UIControl.h"
#include "game/powers/NitrousIndicator.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"
#include "scene/Prefab.h"
#include "tween/Tween.h"

using namespace nitro;
using namespace nitro::test;

namespace {

constexpr float kForward = 15 * 2;  // carSpeed x turnSpeed of the rig's bike

class BikeTest : public ::testing::Test {
  protected:
    // The tutorial holds traffic back for the first three seconds: the road is empty.
    void SetUp() override {
        rig.load();
        rig.frames(2);
        bike = rig.bike();
        body = rig.bikeObject()->getComponent<Rigidbody>();
    }
    void tilt(float x) { rig.t().input().acceleration({x, 0, 0}); }
    // Folds an angle of 0 to 360 into a signed one, so that a turn to the other side compares as
    // negative: 340 becomes -20.
    float yawOf(const Quat& q) {
        float y = q.eulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
    float rollOf(const Quat& q) {
        float z = q.eulerAngles().z;
        return z > 180 ? z - 360 : z;
    }

    RacerRig rig;
    playerBIKEControl* bike = nullptr;
    Rigidbody* body = nullptr;
};

}  // namespace

TEST_F(BikeTest, TiltSetsTheSidewaysSpeedAndPastHalfTiltIsPulledTowardsFullTilt) {
    const float dt = 1.0f / 60.0f;
    // One frame closes dt / 6 = 0.00278 of the gap to full tilt, so a reading of 0.6 is used as
    // about 0.6011. At 1.0 no gap is left, and at exactly 0.5 the pull has not begun.
    const float pull = std::min(1.0f, dt / 6.0f);
    struct Case {
        float reading;
        float used;
    };
    const Case cases[] = {{0, 0},
                          {0.5f, 0.5f},
                          {-0.5f, -0.5f},
                          {0.3f, 0.3f},
                          {0.6f, 0.6f + 0.4f * pull},
                          {-0.6f, -0.6f - 0.4f * pull},
                          {1.0f, 1.0f}};
    for (const Case& c : cases) {
        body->setPosition({0, 0, body->position().z});  // away from the road's edges
        tilt(c.reading);
        rig.frames(1);
        // A used tilt of 0.5 gives 4 units per second sideways, hence a yaw of 20 degrees and a
        // roll of -20.
        const float v = 4 * c.used * 2;
        EXPECT_FLOAT_EQ(body->velocity().x, v) << c.reading;
        EXPECT_FLOAT_EQ(body->velocity().y, 0) << c.reading;
        EXPECT_FLOAT_EQ(body->velocity().z, kForward) << c.reading;
        // Yaw towards the side it moves to, lean into the turn: tilt 5 degrees per unit.
        EXPECT_NEAR(yawOf(body->rotation()), v * 5, 1e-3) << c.reading;
        EXPECT_NEAR(rollOf(bike->carBody->rotation()), -v * 5, 1e-3) << c.reading;
    }
}

TEST_F(BikeTest, TheBikeIsHeldBetweenTheRoadsEdgesAndOnTheGroundInTheSameFrame) {
    // Pushed position, then held position. x is limited to -6..6 and y is brought to 0 from above
    // and from below, while an x of 5.5 lies inside and must stay untouched.
    const std::pair<Vec3, Vec3> cases[] = {{{9, 0, 0}, {6, 0, 0}},
                                           {{-9.5f, 0, 0}, {-6, 0, 0}},
                                           {{2, 3, 0}, {2, 0, 0}},
                                           {{5.5f, -2, 0}, {5.5f, 0, 0}}};
    for (auto [pushed, held] : cases) {
        const float z = body->position().z;
        body->setPosition({pushed.x, pushed.y, z});
        rig.frames(1);
        EXPECT_EQ(body->position().x, held.x) << pushed.x;
        EXPECT_EQ(body->position().y, 0) << pushed.y;
    }
}

TEST_F(BikeTest, BrakingHalvesTheForwardSpeedAlsoWithNitrousAndShowsTheBrakingNeedle) {
    UIControl* ui = UIControl::Static.get();
    UIControl::isBrakesOn = true;
    rig.frames(1);
    EXPECT_FLOAT_EQ(body->velocity().z, kForward / 2);
    EXPECT_EQ(ui->neddleIndex, 1);

    NitrousIndicator::NitrousCount = 60;
    NitrousIndicator::Static->isNitrousOn = true;
    rig.frames(2);
    // Braking halves the boosted speed: 15 * 1.8 / 2 * 2 = 27, against 54 once the brake is
    // released.
    EXPECT_FLOAT_EQ(body->velocity().z, 15 * 1.8f / 2 * 2);
    EXPECT_EQ(ui->neddleIndex, 1);  // braking wins over nitrous

    UIControl::isBrakesOn = false;
    rig.frames(1);
    EXPECT_FLOAT_EQ(body->velocity().z, 15 * 1.8f * 2);
    EXPECT_EQ(ui->neddleIndex, 2);
}

TEST_F(BikeTest, AnySpeedFactorOtherThanExactlyOneShowsTheNitrousLook) {
    GameObject* effect = &rig.bikeObject()->transform().find("NitroEffect")->gameObject();
    ASSERT_NE(effect, nullptr);
    AudioSource* boost = rig.get<AudioSource>("Sound/Boost");
    GameObject* flame = rig.find("HUD/NitrousFlame");
    // The order matters, since each case starts from the look the one before left: on, off, on,
    // still on from 0 to 2, off, and on again for a factor barely above 1.
    const std::pair<float, bool> cases[] = {{1.8f, true}, {1.0f, false}, {0.0f, true},
                                            {2.0f, true}, {1.0f, false}, {1.0001f, true}};
    for (auto [factor, look] : cases) {
        playerBIKEControl::isDoubleSpeed = factor;
        rig.frames(1);
        EXPECT_EQ(effect->activeSelf(), look) << factor;
        EXPECT_EQ(boost->enabled(), look) << factor;
        EXPECT_EQ(flame->activeSelf(), look) << factor;
        EXPECT_EQ(bike->isUsingNitrous, look) << factor;
        EXPECT_EQ(UIControl::Static->neddleIndex, look ? 2 : 0) << factor;
        EXPECT_EQ(bike->back_currentRotation, look ? bike->Back_RotationTarget : Quat::identity())
            << factor;
    }
}

TEST_F(BikeTest, TheModelEasesATenthOfTheWayTowardsTheNitrousLeanEachFrame) {
    playerBIKEControl::isDoubleSpeed = 1.8f;
    rig.frames(1);  // the look switches on and sets the target
    Transform& anchor = *bike->backAnchor;
    Quat before = anchor.localRotation();
    rig.frames(1);
    Quat want = Quat::lerp(before, bike->Back_RotationTarget, 0.1f);
    EXPECT_NEAR(Quat::angle(anchor.localRotation(), want), 0, 1e-3);
    // Another 120 frames leave 0.9^120, about 0.000003, of the angle, far below the tolerance.
    rig.frames(120);
    EXPECT_NEAR(Quat::angle(anchor.localRotation(), bike->Back_RotationTarget), 0, 0.05);
}

namespace {

// Crashes the bike into a car of the rig (no physics needed: the handler is what is tested).
void crashInto(RacerRig& rig, playerBIKEControl& bike) {
    // The car stands far ahead at z = 5000, so the bike cannot reach it while the test runs and
    // the hand-made Collision is the only hit.
    GameObject* car = rig.scene().instantiate(*rig.controller()->trafficCars[3], Vec3{0, 0, 5000},
                                              Quat::identity());
    Collision hit(*car->getComponent<Collider>(), nullptr, {});
    bike.onCollisionEnter(hit);
}

}  // namespace

TEST_F(BikeTest, ACrashWithoutNitrousFallsOnItsSideAndSlidesForward) {
    // Read before the crash, because the end pose is measured from here. With r = 1 the bike ends
    // 10 to the side and 40 ahead, turned by 50 and rolled by 70 degrees; r = -1 mirrors all but
    // the 40.
    const float r = bike->rotateDir;
    const Vec3 p = rig.bikeObject()->transform().position();
    crashInto(rig, *bike);
    Transform& anchor = *bike->backAnchor;
    float highest = 0;
    for (int i = 0; i < 150; ++i) {
        rig.frames(1);
        // Sampled on each frame, as a throw that had already come down would not show in the final
        // position.
        highest = std::max(highest, anchor.position().y);
    }
    EXPECT_EQ(highest, 0);  // never thrown up
    EXPECT_NEAR(Vec3::distance(anchor.position(), p + Vec3{10 * r, 0, 40}), 0, 1e-3);
    EXPECT_NEAR(Quat::angle(anchor.rotation(), Quat::euler(0, 50 * r, 70 * r)), 0, 0.01);
    EXPECT_FALSE(bike->isbikefalldown);
}

TEST_F(BikeTest, ACrashAtNitrousSpeedSomersaultsDropsAfterAThirdOfASecondAndThenFallsOnItsSide) {
    playerBIKEControl::isDoubleSpeed = 1.8f;
    rig.frames(1);
    ASSERT_TRUE(bike->isUsingNitrous);
    const float r = bike->rotateDir;
    const Vec3 p = rig.bikeObject()->transform().position();
    crashInto(rig, *bike);
    Transform& anchor = *bike->backAnchor;
    // The two waits stand on either side of the third of a second: 0.25 s is before the drop, 0.35
    // s after it.
    rig.seconds(0.25f);
    EXPECT_GT(anchor.position().y, 0.5f);  // thrown up and forward
    EXPECT_GT(anchor.position().z, p.z);
    EXPECT_TRUE(bike->isUsingNitrous);
    EXPECT_GT(Quat::angle(anchor.rotation(), Quat::identity()), 10);  // the somersault has begun
    rig.seconds(0.1f);
    EXPECT_FALSE(bike->isUsingNitrous);  // the drop has run
    rig.seconds(2.5f);
    // The same end pose as without nitrous, measured from the place of the crash and not from
    // where the bike dropped.
    EXPECT_NEAR(Vec3::distance(anchor.position(), p + Vec3{10 * r, 0, 40}), 0, 1e-3);
    EXPECT_NEAR(Quat::angle(anchor.rotation(), Quat::euler(0, 50 * r, 70 * r)), 0, 0.01);
}
