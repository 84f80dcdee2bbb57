#include "game/powers/CloseCall.h"

#include <gtest/gtest.h>

#include "game/RacerRig.h"
#include "game/core/GamePlayController.h"
#include "game/hud/TiltTuto.h"
#include "game/powers/NitrousIndicator.h"
#include "physics/BoxCollider.h"
#include "render/TextMesh.h"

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
    const std::pair<float, int> cases[] = {{20.0f, 0}, {20.01f, 10}, {5.0f, 0}};
    for (auto [ridden, coins] : cases) {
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
