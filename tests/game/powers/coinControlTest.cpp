#include "game/powers/coinControl.h"

#include <gtest/gtest.h>

#include <vector>

#include "audio/AudioSource.h"
#include "game/RacerRig.h"
#include "game/bike/playerBIKEControl.h"
#include "game/core/GamePlayController.h"
#include "game/hud/TiltTuto.h"
#include "game/powers/NitrousIndicator.h"
#include "physics/BoxCollider.h"
#include "scene/Prefab.h"

using namespace nitro;
using namespace nitro::test;

namespace {

class CoinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.load();
        rig.get<TiltTuto>("HUD/TutorialParent/Tutorial")->controller = nullptr;
        rig.frames(2);
    }
    // A coin group whose first coin stands at `at` (the group's origin is 2.5 above its coins).
    std::vector<coinControl*> coinsAt(Vec3 at) {
        GameObject* g = rig.scene().instantiate(*rig.controller()->coinsParent[0],
                                                at + Vec3{0, 2.5f, 0}, Quat::identity());
        return g->getComponentsInChildren<coinControl>();
    }
    // The bike stops publishing; the test says where it is.
    void bikeAt(Vec3 p) {
        rig.bike()->setEnabled(false);
        playerBIKEControl::thisPosition = p;
    }
    BoxCollider* box(coinControl* c) { return c->getComponent<BoxCollider>(); }

    RacerRig rig;
};

}  // namespace

TEST_F(CoinTest, AFlyingCoinStepsTwiceTheSpeedFactorPerFrameWhateverTheFrameTime) {
    for (float factor : {1.0f, 1.8f}) {
        bikeAt({0, 0, 0});
        playerBIKEControl::isDoubleSpeed = factor;
        coinControl* coin = coinsAt({0, 0, 100})[0];  // ahead of the bike: still on its way
        coin->moveToPlayer = true;
        for (int i = 0; i < 5; ++i) {
            const Vec3 before = coin->transform().position();
            rig.frames(1);
            EXPECT_NEAR(Vec3::distance(coin->transform().position(), before), 2 * factor, 1e-4)
                << factor;
        }
        EXPECT_NEAR(coin->transform().position().z, 100 - 10 * factor, 1e-3);
        destroyImmediate(coin->gameObject());
    }
}

TEST_F(CoinTest, ACoinLandingOnTheBikeArrivesOnlyOnceTheBikeIsAhead) {
    const Vec3 bike{1, 0.5f, 40};
    bikeAt(bike);
    coinControl* coin = coinsAt(bike + Vec3{0.5f, 0, 1})[0];
    Ref<GameObject> object = &coin->gameObject();
    coin->moveToPlayer = true;
    NitrousIndicator::NitrousCount = 10;
    rig.frames(3);
    ASSERT_TRUE(object);
    EXPECT_EQ(coin->transform().position(), bike);  // landed exactly, equal z: not there yet
    EXPECT_TRUE(coin->moveToPlayer);
    EXPECT_EQ(NitrousIndicator::NitrousCount, 10);

    playerBIKEControl::thisPosition.z += 0.5f;  // the bike moves on: now it is ahead of the coin
    rig.frames(1);
    EXPECT_FALSE(object);
    EXPECT_NEAR(NitrousIndicator::NitrousCount, 10.3f, 1e-5);
    EXPECT_TRUE(rig.get<AudioSource>("Sound")->isPlaying());  // the coin sound
}

TEST_F(CoinTest, ArrivingCoinsCreditNitrousOnlyBelowAHundredWithoutAClamp) {
    const std::pair<float, float> cases[] = {{50, 50.3f}, {99.9f, 100.2f}, {100, 100}, {130, 130}};
    for (auto [before, after] : cases) {
        bikeAt({0, 0, 0});
        coinControl* coin =
            coinsAt({0, 0, -5})[0];  // further behind than a step: it arrives at once
        coin->moveToPlayer = true;
        NitrousIndicator::NitrousCount = before;
        rig.frames(1);
        EXPECT_NEAR(NitrousIndicator::NitrousCount, after, 1e-4) << before;
    }
}

TEST_F(CoinTest, TheMagnetEnlargesEveryCoinAlsoOnesSpawnedWhileItIsOnAndSkipsCoinsAlreadyTouched) {
    std::vector<coinControl*> road = coinsAt({0, 0, 300});
    const Vec3 size = box(road[0])->size();
    // The bike touches the second coin: its collider goes, the coin flies.
    rig.bike()->onTriggerEnter(*box(road[1]));
    rig.frames(1);
    ASSERT_FALSE(road[1]->box);
    const Vec3 flyingFrom = road[1]->transform().position();

    playerBIKEControl::switchOnMagnetPower.raise(nullptr, EventArgs::empty());
    EXPECT_TRUE(coinControl::isONMagetPower);
    EXPECT_EQ(box(road[0])->size(), Vec3(9, 9, 9));
    EXPECT_EQ(box(road[2])->size(), Vec3(9, 9, 9));
    coinControl* late = coinsAt({0, 0, 400})[0];
    EXPECT_EQ(box(late)->size(), Vec3(9, 9, 9));

    playerBIKEControl::switchOFFMagnetPower.raise(nullptr, EventArgs::empty());
    EXPECT_FALSE(coinControl::isONMagetPower);
    EXPECT_EQ(box(road[0])->size(), size);
    EXPECT_EQ(box(late)->size(), size);
    rig.frames(1);
    EXPECT_TRUE(road[1]->moveToPlayer);  // the flight goes on
    EXPECT_NE(road[1]->transform().position(), flyingFrom);
}

TEST_F(CoinTest, TheRunsEndRemovesEveryCoinAlsoFlyingOnesWithoutCredit) {
    const size_t listeners = playerBIKEControl::gameEnded.count();
    std::vector<coinControl*> road = coinsAt({0, 0, 300});
    road[0]->moveToPlayer = true;
    std::vector<Ref<GameObject>> coins;
    coins.reserve(road.size());
    for (auto* c : road) coins.push_back(&c->gameObject());
    NitrousIndicator::NitrousCount = 20;
    playerBIKEControl::gameEnded.raise(nullptr, EventArgs::empty());
    rig.frames(1);
    for (auto& c : coins) EXPECT_FALSE(c);
    EXPECT_EQ(NitrousIndicator::NitrousCount, 20);
    // The coins left no subscription behind (the controller unsubscribed itself as well).
    EXPECT_EQ(playerBIKEControl::gameEnded.count(), listeners - 1);
}

TEST_F(CoinTest, CoinsTouchedByARidingBikeArriveAndCreditTheirNitrous) {
    rig.bike()->setEnabled(true);  // riding at half a unit per frame: slower than a coin's step
    const Vec3 p = rig.bikeObject()->transform().position();
    std::vector<coinControl*> road = coinsAt({0, 0.5f, p.z + 15});
    std::vector<Ref<GameObject>> coins;
    coins.reserve(road.size());
    for (auto* c : road) coins.push_back(&c->gameObject());
    NitrousIndicator::NitrousCount = 10;
    const int before = GamePlayController::collectedCoinsCounts;
    rig.seconds(1.5f);
    EXPECT_EQ(GamePlayController::collectedCoinsCounts - before, 3);
    for (auto& c : coins) EXPECT_FALSE(c);  // arrived, not riding along
    EXPECT_NEAR(NitrousIndicator::NitrousCount, 10.9f, 1e-4);
}
