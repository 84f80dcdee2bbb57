/*
 * Checks how traffic vehicles drive, halt and disappear, and that only one heavy vehicle is on the
 * road at a time. The tests place vehicles by hand, mostly 300 units ahead of the bike, run
 * frames, and watch a Ref that turns empty once its object has gone. Where the moment of leaving
 * the view matters, they switch the bike's component off, set playerBIKEControl::thisPosition
 * themselves and call onBecameInvisible directly. The heavy rule rests on a static flag that
 * outlives vehicles and scenes, so several tests follow who sets and clears it.
 */
#include "game/world/trafficCar.h"

#include <gtest/gtest.h>

#include "game/RacerRig.h"
#include "game/bike/playerBIKEControl.h"
#include "game/hud/TiltTuto.h"
#include "game/world/JustOneHeavyVechileOnScene.h"
#include "physics/Rigidbody.h"
#include "scene/Prefab.h"

using namespace nitro;
using namespace nitro::test;

namespace {

class TrafficTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A heavy template of the test's own, stored where spawn looks for templates. Its collider
        // is 2.5 wide and 8 long, which the placements below rely on to make vehicles touch or
        // miss.
        rig.assets().write(rig::templatePath("truck"), R"({
          "name": "truck", "tag": "trafficCarHeavy",
          "components": [{"type": "BoxCollider", "size": [2.5, 3, 8], "center": [0, 1.5, 0]},
                         {"type": "MeshFilter", "mesh": "builtin:box"}, {"type": "MeshRenderer"},
                         {"type": "trafficCar", "speed": 8}, {"type": "JustOneHeavyVechileOnScene"}]})");
        rig.load();
        // Each load brings a new tutorial object, so this has to be repeated after every
        // rig.load().
        rig.get<TiltTuto>("HUD/TutorialParent/Tutorial")->controller = nullptr;
        rig.frames(2);
    }
    // The returned pointer dangles once the vehicle is removed, so tests that expect a removal
    // keep a Ref as well.
    GameObject* spawn(const std::string& templ, Vec3 at) {
        auto prefab = rig.t().engine().assets().load<Prefab>(rig::templatePath(templ));
        return rig.scene().instantiate(*prefab, at, Quat::identity());
    }
    float bikeZ() { return rig.bikeObject()->transform().position().z; }

    RacerRig rig;
};

}  // namespace

TEST_F(TrafficTest, AVehicleDrivesAlongItsOwnForwardAxisSpinsItsWheelsAndIsFrozenForPhysics) {
    GameObject* car = spawn("car3", {4.5f, 0, bikeZ() + 300});
    // Facing across the road separates the vehicle's own forward axis from the road's z: all the
    // movement has to show up in x.
    car->transform().setRotation(Quat::euler(0, 90, 0));  // facing +x
    auto* wheel = rig.scene().createObject("Wheel", &car->transform());
    car->getComponent<trafficCar>()->wheelObjs = {&wheel->transform()};
    const Vec3 start = car->transform().position();
    rig.seconds(1);
    const Vec3 moved = car->transform().position() - start;
    EXPECT_NEAR(moved.x, 10, 0.2f);
    EXPECT_NEAR(moved.z, 0, 1e-3);
    EXPECT_NEAR(Quat::angle(wheel->transform().localRotation(), Quat::euler(180, 0, 0)), 0,
                4);  // 2 x 90 per second
    EXPECT_EQ(car->getComponent<Rigidbody>()->constraints(), RigidbodyConstraints::FreezeAll);
}

TEST_F(TrafficTest, OutOfViewItGoesOneSecondLaterButOnlyWhenTheBikeIsStrictlyAhead) {
    // With the component off, the position written by hand on the next line stays as it is while
    // frames run.
    rig.bike()->setEnabled(false);
    playerBIKEControl::thisPosition = {0, 0, 1000};
    // One unit behind the bike, level with it and one unit ahead: only 999 < 1000 counts as
    // passed.
    const std::pair<float, bool> cases[] = {{999, true}, {1000, false}, {1001, false}};
    for (auto [z, removed] : cases) {
        GameObject* car = spawn("car6", {0, 0, z});
        // At its own speed the vehicle at 999 could drive past 1000 before the second is over.
        car->getComponent<trafficCar>()->speed = 0;
        Ref<GameObject> ref = car;
        rig.frames(1);
        car->getComponent<trafficCar>()->onBecameInvisible();
        // 0.9 s and then 1.05 s in all, on either side of the one-second delay.
        rig.seconds(0.9f);
        EXPECT_TRUE(ref) << z;
        rig.seconds(0.15f);
        EXPECT_EQ(!ref, removed) << z;
        // A survivor is cleared away at once, since the next vehicle spawns almost on the same
        // spot and two that touch both vanish.
        if (ref) destroyImmediate(*car);
    }
}

TEST_F(TrafficTest, AVehicleTheBikeOvertakesIsRemovedOnceItDropsOutOfViewBehind) {
    GameObject* car = spawn("car9", {3, 0, bikeZ() + 30});  // a lane beside the bike
    Ref<GameObject> ref = car;
    // The cap ends the loop if the bike never gets past the vehicle, so that the test fails
    // instead of hanging.
    int frames = 0;
    while (car->transform().position().z >= bikeZ() && frames++ < 300) rig.frames(1);
    ASSERT_TRUE(ref);  // overtaken, not yet out of view
    ASSERT_EQ(rig.bike()->currentState, playerBIKEControl::playerstates::playerLive);
    // Here the camera itself decides when the vehicle is out of view; three seconds cover that and
    // the one-second delay after it.
    rig.seconds(3);
    EXPECT_FALSE(ref);
}

TEST_F(TrafficTest, TwoVehiclesThatTouchBothVanish) {
    GameObject* a = spawn("car12", {0, 0, bikeZ() + 300});
    // Half a unit aside and two ahead, so it overlaps the first, while the third stands 4.5 units
    // to the side and has to survive.
    GameObject* b = spawn("car15", {0.5f, 0, bikeZ() + 302});
    GameObject* c = spawn("car18", {-4.5f, 0, bikeZ() + 300});
    Ref<GameObject> ra = a, rb = b, rc = c;
    rig.frames(3);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_TRUE(rc);
}

TEST_F(TrafficTest, StopCarHaltsTheVehicle) {
    GameObject* car = spawn("car21", {0, 0, bikeZ() + 300});
    rig.frames(1);
    EXPECT_TRUE(car->sendMessage("StopCar"));
    // Read after the message and compared exactly: not even one more frame of movement is allowed.
    const Vec3 at = car->transform().position();
    rig.seconds(0.5f);
    EXPECT_EQ(car->transform().position(), at);
}

TEST_F(TrafficTest, OnlyOneHeavyVehicleAtATimeAndALightOneBesideItIsUnaffected) {
    // Kept in a variable because the bike moves on with every frame, and later placements have to
    // line up with this one.
    const float ahead = bikeZ() + 300;
    Ref<GameObject> first = spawn("truck", {-4.5f, 0, ahead});
    rig.frames(1);
    ASSERT_TRUE(first);
    EXPECT_TRUE(JustOneHeavyVechileOnScene::isHeavyVechileOnScene);
    // A second heavy vehicle and a light one at the same moment.
    Ref<GameObject> second = spawn("truck", {4.5f, 0, ahead + 10});
    Ref<GameObject> light = spawn("car24", {1.5f, 0, ahead + 10});
    rig.frames(1);
    EXPECT_FALSE(second);
    EXPECT_TRUE(light);
    EXPECT_TRUE(first);

    // The first drops out of view behind the bike: the flag clears at once, the truck a second
    // later, and the next heavy vehicle may come.
    rig.bike()->setEnabled(false);
    // 100 units past the first truck's starting point, so that truck counts as behind, while the
    // third, at ahead + 400, is still in front.
    playerBIKEControl::thisPosition = {0, 0, ahead + 100};
    first->getComponent<JustOneHeavyVechileOnScene>()->onBecameInvisible();
    EXPECT_FALSE(JustOneHeavyVechileOnScene::isHeavyVechileOnScene);
    // Spawned while the first truck is still in its last second: the flag decides, not the number
    // of trucks present.
    Ref<GameObject> third = spawn("truck", {4.5f, 0, ahead + 400});
    rig.frames(1);
    EXPECT_TRUE(third);
    rig.seconds(1.1f);
    EXPECT_FALSE(first);
}

TEST_F(TrafficTest, AHeavyVehicleClearsTheFlagHoweverItGoes) {
    // Rear-ended by other traffic, or its scene left while it is still ahead: the next heavy
    // vehicle may come (in the next scene too).
    enum class Gone { TouchedTraffic, SceneLeft };
    for (Gone how : {Gone::TouchedTraffic, Gone::SceneLeft}) {
        Ref<GameObject> truck = spawn("truck", {0, 0, bikeZ() + 300});
        rig.frames(1);
        ASSERT_TRUE(JustOneHeavyVechileOnScene::isHeavyVechileOnScene);
        if (how == Gone::TouchedTraffic) {
            // The truck's collider reaches 4 units forward from its centre, so a car 3 units ahead
            // overlaps it.
            spawn("car27", {0, 0, bikeZ() + 303});
            rig.frames(3);
        } else {
            rig.load();
            rig.get<TiltTuto>("HUD/TutorialParent/Tutorial")->controller = nullptr;
            rig.frames(1);
        }
        ASSERT_FALSE(truck);
        EXPECT_FALSE(JustOneHeavyVechileOnScene::isHeavyVechileOnScene);
        Ref<GameObject> next = spawn("truck", {-4.5f, 0, bikeZ() + 300});
        rig.frames(1);
        EXPECT_TRUE(next);
        // A third way to go: the flag has to clear within the call, with no frame run, which also
        // leaves it clear for the next round.
        destroyImmediate(*next);
        EXPECT_FALSE(JustOneHeavyVechileOnScene::isHeavyVechileOnScene);
    }
}

TEST_F(TrafficTest, AHeavyVehicleGoingAfterItLeftTheViewLeavesTheNextOnesFlagAlone) {
    Ref<GameObject> first = spawn("truck", {-4.5f, 0, bikeZ() + 300});
    rig.frames(1);
    rig.bike()->setEnabled(false);
    playerBIKEControl::thisPosition = {0, 0, first->transform().position().z + 100};
    first->getComponent<JustOneHeavyVechileOnScene>()->onBecameInvisible();  // goes in 1 s
    Ref<GameObject> second = spawn("truck", {4.5f, 0, bikeZ() + 600});
    rig.frames(1);
    ASSERT_TRUE(second);
    // Long enough for the first truck to be destroyed. Its clean-up must not clear the flag, which
    // by now belongs to the second.
    rig.seconds(1.2f);
    EXPECT_FALSE(first);
    EXPECT_TRUE(JustOneHeavyVechileOnScene::isHeavyVechileOnScene);  // the second one's
    // It stands 4.5 units beside the second and both are 2.5 wide, so they cannot touch: it goes
    // because of the flag.
    Ref<GameObject> third = spawn("truck", {0, 0, bikeZ() + 600});
    rig.frames(1);
    EXPECT_FALSE(third);
}
