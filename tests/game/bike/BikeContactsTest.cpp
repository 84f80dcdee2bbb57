// The bike's trigger and collision handling: pick-ups, the magnet and ghost timers, the crash.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioSource.h"
#include "game/RacerRig.h"
#include "game/bike/playerBIKEControl.h"
#include "game/core/GamePlayController.h"
#include "game/core/SettingsKeys.h"
#include "game/hud/TiltTuto.h"
#include "game/powers/Ghost.h"
#include "game/powers/GhostIndicator.h"
#include "game/powers/NitrousIndicator.h"
#include "game/powers/coinControl.h"
#include "game/world/trafficCar.h"
#include "physics/BoxCollider.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "scene/Prefab.h"
#include "settings/Settings.h"
#include "tween/Tween.h"

using namespace nitro;
using namespace nitro::test;

namespace {

// Drives the bike's contact handling in two ways: by handing a made-up trigger volume straight to
// its handler, or by placing real coins and cars on the road and letting the ride reach them. The
// bike pointer belongs to the scene the rig loads, so it is fetched only after loading.
class BikeContactsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.load();
        // No run starts: the road stays empty however long a test rides.
        rig.get<TiltTuto>("HUD/TutorialParent/Tutorial")->controller = nullptr;
        rig.frames(2);
        bike = rig.bike();
    }
    // A trigger volume far off the road, for handing to the bike's handler directly.
    BoxCollider& volume(const std::string& name, const std::string& tag = "Untagged") {
        GameObject* g = rig.scene().createObject(name);
        g->setTag(tag);
        g->transform().setPosition({500, 0, 0});
        auto* c = g->addComponent<BoxCollider>();
        c->setIsTrigger(true);
        return *c;
    }
    // Skips the physics step, so the pick-up takes effect during the call and a test can measure
    // its timers from that moment.
    void touch(const std::string& name, const std::string& tag = "Untagged") {
        bike->onTriggerEnter(volume(name, tag));
    }
    // Places the car at x = 0, the given distance in front of the bike's current z; the index
    // picks the traffic prefab.
    GameObject* carAhead(float distance, int index = 3) {
        const Vec3 p = rig.bikeObject()->transform().position();
        return rig.scene().instantiate(*rig.controller()->trafficCars[index],
                                       Vec3{0, 0, p.z + distance}, Quat::identity());
    }
    Ghost& ghost() {
        return *rig.bikeObject()
                    ->transform()
                    .find("Anchor/Body")
                    ->gameObject()
                    .getComponent<Ghost>();
    }
    // Compares the renderer's whole material list with the ghost set. This and normalLook are
    // separate checks, so a bike wearing neither set fails both.
    bool ghostLook() {
        return ghost().getComponent<Renderer>()->sharedMaterials() == ghost()._matG;
    }
    bool normalLook() {
        return ghost().getComponent<Renderer>()->sharedMaterials() == ghost()._matN;
    }

    RacerRig rig;
    playerBIKEControl* bike = nullptr;
};

}  // namespace

// Each case carries a name or tag that could match several tests, and the counters, the ghost flag
// and the surviving objects together show which single branch ran.
TEST_F(BikeContactsTest, TheFirstMatchingTestWinsInTheOrderCoinMagnetGhostInstantNitrous) {
    enum Kind { kCoin, kMagnet, kGhost, kNitrous, kNothing };
    struct Case {
        const char* name;
        const char* tag;
        Kind kind;
    };
    // The coin test goes by tag and beats a name holding both Ghost and Magnet. The others look
    // for their word anywhere in the name: "MagnetGhost" and "GhostMagnetX" are both magnets, and
    // "InstantNitrousGhost" is a ghost before it is nitrous. Lower-case "magnet" and the tag
    // "Coin" match nothing.
    const Case cases[] = {{"GhostMagnet", "coinGold", kCoin},
                          {"MagnetGhost", "Untagged", kMagnet},
                          {"GhostMagnetX", "Untagged", kMagnet},
                          {"InstantNitrousGhost", "Untagged", kGhost},
                          {"InstantNitrous", "Untagged", kNitrous},
                          {"magnet", "Coin", kNothing},
                          {"Tree", "Player", kNothing}};
    int magnetsOn = 0;
    playerBIKEControl::switchOnMagnetPower.subscribe(
        [&](const void*, const EventArgs&) { ++magnetsOn; });
    for (const Case& c : cases) {
        // A ghost case leaves the power running for seconds, so without this the nitrous case
        // after it would still read the ghost flag as set.
        bike->EndGhostPower();
        const int coins = GamePlayController::collectedCoinsCounts;
        const float nitrous = NitrousIndicator::NitrousCount;
        const int magnets = magnetsOn;
        BoxCollider& v = volume(c.name, c.tag);
        // A Ref tests false once its target is destroyed, so the pair tells the outcomes apart: a
        // coin keeps its object but not its collider, a pick-up loses both, and an ignored object
        // keeps both.
        Ref<GameObject> object = &v.gameObject();
        Ref<BoxCollider> collider = &v;
        bike->onTriggerEnter(v);
        rig.frames(1);
        EXPECT_EQ(GamePlayController::collectedCoinsCounts - coins, c.kind == kCoin ? 1 : 0)
            << c.name;
        EXPECT_EQ(magnetsOn - magnets, c.kind == kMagnet ? 1 : 0) << c.name;
        EXPECT_EQ(playerBIKEControl::_gFlag, c.kind == kGhost) << c.name;
        EXPECT_EQ(NitrousIndicator::NitrousCount - nitrous, c.kind == kNitrous ? 30.0f : 0.0f)
            << c.name;
        // A coin loses only its collider; a pick-up goes whole; anything else stays.
        EXPECT_EQ(static_cast<bool>(object), c.kind == kCoin || c.kind == kNothing) << c.name;
        EXPECT_EQ(static_cast<bool>(collider), c.kind == kNothing) << c.name;
    }
}

// The second pick-up neither extends nor cancels the first one's timer, so two pick-ups give two
// switch-off events.
TEST_F(BikeContactsTest, EveryMagnetTimerSwitchesTheMagnetOffAtItsOwnTime) {
    struct Case {
        int storedMagnets;
        std::vector<double> offsAfter;  // seconds after the first pick-up
    };
    // With no stored magnets a pick-up lasts 3 s, so touches at 0 and 2 s end at 3 and 5 s. With
    // two stored it lasts 5 s, and they end at 5 and 7 s.
    const Case cases[] = {{0, {3, 5}}, {2, {5, 7}}};
    for (const Case& c : cases) {
        Settings::setInt(keys::kMagnetCount, c.storedMagnets);
        std::vector<double> ons, offs;
        int a = playerBIKEControl::switchOnMagnetPower.subscribe(
            [&](const void*, const EventArgs&) { ons.push_back(Time::timeAsDouble()); });
        int b = playerBIKEControl::switchOFFMagnetPower.subscribe(
            [&](const void*, const EventArgs&) { offs.push_back(Time::timeAsDouble()); });
        const double t0 = Time::timeAsDouble();
        touch("MagnetPickup");
        rig.seconds(2);
        touch("MagnetPickup");
        // Two seconds plus these six reach 8 s, past the latest expected end at 7 s.
        rig.seconds(6);
        EXPECT_EQ(ons.size(), 2u);
        ASSERT_EQ(offs.size(), 2u) << c.storedMagnets;
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_GE(offs[i] - t0, c.offsAfter[i] - 1e-6) << c.storedMagnets;
            // A timer can only fire on a frame, so it may be up to one frame late but never early.
            EXPECT_LT(offs[i] - t0, c.offsAfter[i] + rig.t().frameTime() + 1e-6) << c.storedMagnets;
        }
        // The handlers write to vectors local to this pass, so they must be gone before the next
        // pass raises the events again.
        playerBIKEControl::switchOnMagnetPower.unsubscribe(a);
        playerBIKEControl::switchOFFMagnetPower.unsubscribe(b);
        rig.seconds(3);
    }
}

// Unlike the magnet's, the ghost's earlier timer must not end the power: left running, it would
// fire 10 s after the first touch, in the middle of the 9.9 s wait that begins at 5 s.
TEST_F(BikeContactsTest, ASecondGhostRestartsTheFullTimeAndTheEndMakesTheBikeSolidAgain) {
    Collider* own = rig.bikeObject()->getComponent<Collider>();
    EXPECT_FALSE(own->isTrigger());
    EXPECT_TRUE(normalLook());  // the bike starts with its normal set
    touch("GhostPickup");
    rig.frames(1);
    EXPECT_TRUE(playerBIKEControl::_gFlag);
    // As a trigger the collider still reports overlaps but no longer blocks, which is what lets
    // the bike ride through traffic.
    EXPECT_TRUE(own->isTrigger());
    EXPECT_TRUE(ghostLook());
    EXPECT_TRUE(GhostIndicator::Static->isGhostOn);
    rig.seconds(5);
    touch("GhostPickup");
    rig.seconds(9.9f);
    EXPECT_TRUE(playerBIKEControl::_gFlag);  // 14.9 s after the first, 9.9 after the second
    rig.seconds(0.15f);
    EXPECT_FALSE(playerBIKEControl::_gFlag);
    EXPECT_FALSE(own->isTrigger());
    EXPECT_TRUE(normalLook());
}

TEST_F(BikeContactsTest,
       DuringTheGhostCoinsAreStillCollectedAndTrafficIsPassedThenTrafficCrashesTheBike) {
    touch("GhostPickup");
    const Vec3 p = rig.bikeObject()->transform().position();
    // This coin group holds three coins, hence the three expected below.
    rig.scene().instantiate(*rig.controller()->coinsParent[0], Vec3{0, 3, p.z + 20},
                            Quat::identity());
    Ref<GameObject> car = carAhead(45);
    const int coins = GamePlayController::collectedCoinsCounts;
    bool passed = false;  // the car, in the bike's lane, is left behind (and later removed)
    // At 60 frames per second this is 4 s, well within the ghost's 10 s.
    for (int i = 0; i < 240; ++i) {
        rig.frames(1);
        // The Ref is tested first because the car may be removed once it is behind. The 5 units of
        // margin mean the bike has gone clear through it, not just reached it.
        if (car && car->transform().position().z + 5 < rig.bikeObject()->transform().position().z)
            passed = true;
    }
    EXPECT_EQ(GamePlayController::collectedCoinsCounts - coins, 3);
    EXPECT_EQ(bike->currentState, playerBIKEControl::playerstates::playerLive);
    EXPECT_TRUE(passed);

    // With the 4 s ridden above this makes 10.5 s, just past the ghost's 10 s.
    rig.seconds(6.5f);  // the power is over
    ASSERT_FALSE(playerBIKEControl::_gFlag);
    carAhead(15);
    rig.seconds(2);
    EXPECT_EQ(bike->currentState, playerBIKEControl::playerstates::Playerdead);
}

TEST_F(BikeContactsTest,
       TheCrashStopsFreezesAnnouncesShakesSoundsStopsTheCarAndEndsTheBikesContacts) {
    // Holds what a subscriber sees at the moment the event is raised. The starting values differ
    // from every expected one, so a field that was never filled in fails its check.
    struct Seen {
        bool raised = false;
        bool ended = false;
        float factor = -1, speed = -1;
        int cameraTweens = -1;
        bool alive = false;
    } seen;
    GameObject* camera = &Camera::main()->gameObject();
    playerBIKEControl::gameEnded.subscribe([&](const void*, const EventArgs&) {
        seen.raised = true;
        seen.ended = GamePlayController::isGameEnded;
        seen.factor = playerBIKEControl::isDoubleSpeed;
        seen.speed = bike->carSpeed;
        seen.cameraTweens = Tween::count(camera);
        seen.alive = bike->currentState == playerBIKEControl::playerstates::playerLive;
    });
    // Starting away from 1 makes the reset visible in the event and after it.
    playerBIKEControl::isDoubleSpeed = 1.8f;  // a burning nitrous is cut
    GameObject* car = carAhead(12, 6);
    // The raw pointer is used again only after this Ref has shown that the car still exists.
    Ref<GameObject> carRef = car;
    // Stops on the frame of the crash, or after 1.5 s if there is none, so the checks below see
    // the state right after it.
    for (int i = 0; i < 90 && bike->currentState == playerBIKEControl::playerstates::playerLive;
         ++i)
        rig.frames(1);

    // Steps 3 to 7, as the subscribers see them: stopped, speed factor back to 1, run ended,
    // nothing shaken yet and the bike still alive.
    ASSERT_TRUE(seen.raised);
    EXPECT_TRUE(seen.ended);
    EXPECT_EQ(seen.factor, 1.0f);
    EXPECT_EQ(seen.speed, 0);
    EXPECT_EQ(seen.cameraTweens, 0);
    EXPECT_TRUE(seen.alive);

    auto* body = rig.bikeObject()->getComponent<Rigidbody>();
    EXPECT_EQ(bike->carSpeed, 0);
    EXPECT_EQ(bike->wheelSpeed, 0);
    EXPECT_EQ(bike->turnSpeed, 0);
    EXPECT_EQ(playerBIKEControl::isDoubleSpeed, 1.0f);
    EXPECT_EQ(body->velocity(), Vec3::zero());
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(rig.get<AudioSource>("Sound/Boost")->enabled());
    // Either of the two sources may carry the crash sound, so one playing is enough.
    EXPECT_TRUE(rig.get<AudioSource>("Sound/Src0")->isPlaying() ||
                rig.get<AudioSource>("Sound/Src1")->isPlaying());
    EXPECT_EQ(bike->currentState, playerBIKEControl::playerstates::Playerdead);
    EXPECT_FALSE(rig.bikeObject()->getComponent<Collider>()->enabled());
    ASSERT_TRUE(carRef);
    rig.seconds(1.1f);  // the car's turn
    EXPECT_EQ(car->getComponent<trafficCar>()->speed, 0);
    EXPECT_EQ(car->getComponent<trafficCar>()->wheelTurnSpeed, 0);
    const float yaw = car->transform().eulerAngles().y;
    // Euler angles are read in the range 0 to 360, so a turn of 25 degrees to the other side shows
    // as 335. A car that did not turn is accepted too.
    EXPECT_TRUE(std::fabs(yaw) < 0.01f || std::fabs(yaw - 25) < 0.01f ||
                std::fabs(yaw - 335) < 0.01f)
        << yaw;

    // Nothing reaches the bike any more: a coin in its place is not collected.
    const int coins = GamePlayController::collectedCoinsCounts;
    // The coins are placed right at the bike, so only its disabled collider keeps them from being
    // counted.
    rig.scene().instantiate(*rig.controller()->coinsParent[0],
                            rig.bikeObject()->transform().position() + Vec3{0, 3, 0},
                            Quat::identity());
    rig.frames(5);
    EXPECT_EQ(GamePlayController::collectedCoinsCounts, coins);
}
