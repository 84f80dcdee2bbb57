/*
 * Exercises a CloseCall volume by calling its trigger callbacks directly, so no physics step
 * decides when something enters or leaves. Entering adds nitrous, and leaving judges the distance
 * ridden and may give coins and a message. Both results land in statics, so the tests compare with
 * a value set or read beforehand. A separate data test checks the layers of the volumes in the
 * traffic prefabs.
 */
#include "game/powers/CloseCall.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/RacerRig.h"
#include "game/core/GamePlayController.h"
#include "game/hud/TiltTuto.h"
#include "game/powers/NitrousIndicator.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsSystem.h"
#include "render/TextMesh.h"
#include "scene/LayerMask.h"
#include "scene/Prefab.h"
#include "support/GameTestEngine.h"

using namespace nitro;
using namespace nitro::test;

namespace {

class CloseCallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.load();
        rig.get<TiltTuto>("HUD/TutorialParent/Tutorial")->controller = nullptr;
        rig.frames(2);
        GameObject* v = rig.scene().createObject("CloseCallVolume");
        // The volume stands 800 units to one side and the passers start 800 to the other, so the
        // physics adds no contact between them to those made by ride().
        v->transform().setPosition({800, 0, 0});
        v->addComponent<BoxCollider>()->setIsTrigger(true);
        volume = v->addComponent<CloseCall>();
        rider = passer("Player");
    }
    // A collider far off the road standing in for whatever passes the volume.
    BoxCollider* passer(const std::string& tag) {
        GameObject* g = rig.scene().createObject("Passer");
        g->setTag(tag);
        g->transform().setPosition({-800, 0, 0});
        return g->addComponent<BoxCollider>();
    }
    // Enters at the origin and leaves `ridden` units further along the road.
    void ride(BoxCollider* who, float ridden) {
        // The position is set before each callback because the volume reads it at that moment.
        // Only z changes, so `ridden` is the whole distance however it is measured. No frame runs
        // in between.
        who->transform().setPosition({0, 0, 0});
        volume->onTriggerEnter(*who);
        who->transform().setPosition({0, 0, ridden});
        volume->onTriggerExit(*who);
    }
    GameObject* message() { return rig.find("HUD/Message"); }

    RacerRig rig;
    CloseCall* volume = nullptr;
    BoxCollider* rider = nullptr;
};

}  // namespace

TEST_F(CloseCallTest, RidingMoreThanTwentyUnitsInsideEarnsTenCoinsAndTheMessage) {
    // The limit itself earns nothing: 20 gives 0, 20.01 gives 10. The 5 that comes last shows that
    // distances of separate visits do not add up.
    const std::pair<float, int> cases[] = {{20.0f, 0}, {20.01f, 10}, {5.0f, 0}};
    for (auto [ridden, coins] : cases) {
        // An award is dropped while the message is active, so it is hidden first. This also makes
        // activeSelf speak for the current ride alone.
        message()->setActive(false);
        const int before = GamePlayController::collectedCoinsCounts;
        ride(rider, ridden);
        EXPECT_EQ(GamePlayController::collectedCoinsCounts - before, coins) << ridden;
        EXPECT_EQ(message()->activeSelf(), coins > 0) << ridden;
        if (coins) {  // braces: EXPECT_EQ is an if-else of its own
            EXPECT_EQ(rig.get<TextMesh>("HUD/Message/MessageText")->text(), "+ 10");
        }
    }
}

TEST_F(CloseCallTest, EnteringAddsANitrousPointBelowAHundredEvenWhenTheExitEarnsNothing) {
    // The limit is tested before the point is added, and nothing clamps the sum: 99.5 is below 100
    // and becomes 100.5, while 100 and 120 stay.
    const std::pair<float, float> cases[] = {{10, 11}, {99.5f, 100.5f}, {100, 100}, {120, 120}};
    for (auto [before, after] : cases) {
        NitrousIndicator::NitrousCount = before;
        ride(rider, 3);
        EXPECT_FLOAT_EQ(NitrousIndicator::NitrousCount, after) << before;
    }
}

TEST_F(CloseCallTest, AnAwardWhileTheMessageStillShowsIsLostButItsNitrousIsNot) {
    NitrousIndicator::NitrousCount = 10;
    const int before = GamePlayController::collectedCoinsCounts;
    ride(rider, 25);
    // 25 units would qualify again, but the message is still active, so the coins stay at 10. Both
    // entries count for nitrous: 10 + 1 + 1 = 12.
    ride(rider, 25);
    EXPECT_EQ(GamePlayController::collectedCoinsCounts - before, 10);
    EXPECT_FLOAT_EQ(NitrousIndicator::NitrousCount, 12);
    message()->setActive(false);  // the message has gone
    ride(rider, 25);
    EXPECT_EQ(GamePlayController::collectedCoinsCounts - before, 20);
}

TEST_F(CloseCallTest, OnlyThePlayerCounts) {
    NitrousIndicator::NitrousCount = 10;
    const int before = GamePlayController::collectedCoinsCounts;
    ride(passer("trafficCar"), 30);
    ride(passer("coin"), 30);
    EXPECT_EQ(GamePlayController::collectedCoinsCounts, before);
    EXPECT_EQ(NitrousIndicator::NitrousCount, 10);
    ride(passer("PlayerBike"), 30);  // a tag that contains "Player"
    EXPECT_EQ(GamePlayController::collectedCoinsCounts - before, 10);
}

// The volumes ride beside every car of the traffic; coins, the road's triggers and other cars
// pass through them all the time, so they sit on a layer that meets the bike's alone.
TEST(CloseCallData, EveryTrafficVehiclesVolumesMeetOnlyThePlayerLayer) {
    QuietLog quiet;
    GameTestEngine t;
    t.load("highWayGameplay");
    const int volumes = LayerMask::nameToLayer("CloseCall"),
              player = LayerMask::nameToLayer("Player");
    // Stops here if the layer has no valid number, as the loop below would otherwise ask about a
    // negative layer.
    ASSERT_GE(volumes, 0);
    PhysicsSystem* physics = PhysicsSystem::of(t.engine());
    // Data puts objects on named layers only.
    for (int layer = 0; layer < 32; ++layer) {
        if (LayerMask::layerToName(layer).empty()) continue;
        // One comparison covers both directions: the volumes must meet the Player layer and must
        // not meet any other named layer, their own included.
        EXPECT_EQ(physics->layersCollide(volumes, layer), layer == player)
            << LayerMask::layerToName(layer);
    }
    int vehicles = 0;
    for (auto& file : std::filesystem::directory_iterator(
             std::filesystem::path(NITRO_TEST_ASSET_DIR) / "templates" / "traffic")) {
        const std::string path = "templates/traffic/" + file.path().filename().string();
        GameObject* car = t.scene().instantiate(*Prefab::load(t.engine().assets(), path));
        std::vector<CloseCall*> found = car->getComponentsInChildren<CloseCall>(true);
        EXPECT_EQ(found.size(), 2u) << path;
        for (CloseCall* c : found) EXPECT_EQ(c->gameObject().layer(), volumes) << path;
        // Each car goes before the next one is made, so they do not pile up in the scene.
        destroyImmediate(*car);
        ++vehicles;
    }
    // A lower bound, because with an empty folder the loop would check nothing and the test would
    // still pass.
    EXPECT_GE(vehicles, 12);
}
