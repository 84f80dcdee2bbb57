// Ad placement in the real scenes: the banner, the interstitials of both layers at run ends,
// rewarded videos for coins and to continue a lost run, through the local ads provider (its
// full-screen ads pressed by name) or its scripted twin.

#include <gtest/gtest.h>

#include <memory>

#include "core/Log.h"
#include "game/RacerRig.h"
#include "game/ads/AdsManagerZorvik.h"
#include "game/ads/TestScript.h"
#include "game/bike/playerBIKEControl.h"
#include "game/core/GamePlayController.h"
#include "game/core/SettingsKeys.h"
#include "game/menus/TotalCoins.h"
#include "game/powers/NitrousIndicator.h"
#include "game/services/AdDisplayer.h"
#include "render/TextLabel.h"
#include "render/TextMesh.h"
#include "scene/GameObject.h"
#include "services/Ads.h"
#include "services/LocalAds.h"
#include "services/ScriptedAds.h"
#include "settings/Settings.h"

using namespace nitro;
using namespace nitro::test;

namespace {

class AdPlacementTest : public ::testing::Test {
  protected:
    bool shown(const char* name) { return t.scene().find(name) != nullptr; }
    TestScript& glue() { return *t.scene().find("_Controller")->getComponent<TestScript>(); }
    int coins() { return Settings::getInt(keys::kTotalCoins, 0); }
    playerBIKEControl* bike() {
        auto* c = t.scene().findObjectOfType<GamePlayController>();
        return c && c->playerObj ? c->playerObj->getComponent<playerBIKEControl>() : nullptr;
    }
    // Rides into the lane at x = 3 until traffic there ends the run (two minutes at most).
    void rideIntoTraffic() {
        playerBIKEControl* rider = bike();
        ASSERT_NE(rider, nullptr);
        GameObject& b = rider->gameObject();
        for (int i = 0;
             i < 60 * 120 && rider->currentState == playerBIKEControl::playerstates::playerLive;
             ++i) {
            t.input().acceleration({b.transform().position().x < 2.4f ? 0.5f : 0.0f, 0, 0});
            t.frames(1);
        }
        t.input().acceleration({0, 0, 0});
        ASSERT_EQ(rider->currentState, playerBIKEControl::playerstates::Playerdead);
    }

    QuietLog quiet;
    GameTestEngine t{{.seed = 3}};
};

}  // namespace

TEST_F(AdPlacementTest, EveryRunEndAsksTheMediationAndEveryThirdTheTemplateLayerWhenReady) {
    auto ads = std::make_shared<ScriptedAds>();
    Ads::setProvider(ads);
    t.load("highWayGameplay");
    t.frames(2);
    // Both layers ask for the banner at the top when their scene starts.
    EXPECT_EQ(ads->banner, BannerPosition::Top);
    EXPECT_EQ(ads->bannerRequests, 2);

    LogCapture log;
    ASSERT_TRUE(AdsManagerZorvik::instance);
    auto runEnd = [&] {
        GamePlayController::SubmitAchievemntandpLEaerboard();
        EXPECT_EQ(ads->interstitialOpen(), ads->ready);  // the mediation's, at once
        ads->closeInterstitial();
        t.seconds(2.1f);  // the template layer's wait
        if (ads->interstitialOpen()) ads->closeInterstitial();
        t.frames(1);
    };
    struct Step {
        bool ready;
        int shownAfter;  // interstitials shown by both layers so far
        int count;       // the template layer's run count after it
    };
    const Step steps[] = {{true, 1, 1},
                          {true, 2, 2},
                          {true, 4, 0},
                          {true, 5, 1},
                          {true, 6, 2},
                          // Not ready at the third: nothing shown, the count goes on ...
                          {false, 6, 3},
                          // ... and the next run end tries again.
                          {true, 8, 0}};
    for (const Step& s : steps) {
        ads->ready = s.ready;
        runEnd();
        EXPECT_EQ(ads->interstitialsShown, s.shownAfter);
        EXPECT_EQ(Tolvo::AdDisplayer::gameCount, s.count);
    }
    // Closing an interstitial only writes its line; the run state stays where it was.
    EXPECT_TRUE(log.contains("Interstitial closed from: Scripted -> Resume Game "));
    EXPECT_EQ(GamePlayController::getGameState(), GameState::GameOver);
}

TEST_F(AdPlacementTest, ACoinsVideoWatchedToTheEndAddsFiftyOnceClosedEarlyNothing) {
    t.load("MainMenu");
    t.frames(2);
    ASSERT_TRUE(t.tap("plus"));
    ASSERT_TRUE(shown("FreeCoinsVideo"));
    LogCapture log;

    // One press, one video: the template layer shows it, the mediation's request is refused.
    ASSERT_TRUE(t.tap("FreeCoinsVideo"));
    EXPECT_EQ(log.count("ads: rewarded video"), 1);
    EXPECT_TRUE(log.contains("ads: a full-screen ad is showing; rewarded video not shown"));
    t.seconds(4.8f);
    EXPECT_EQ(coins(), 0);
    t.seconds(0.5f);
    EXPECT_EQ(coins(), 50);
    t.frames(1);
    EXPECT_EQ(TotalCoins::staticInstance->coinsTxt->text(), "50");

    // Closed early: nothing, now or with a later video.
    ASSERT_TRUE(t.tap("FreeCoinsVideo"));
    t.seconds(2);
    ASSERT_TRUE(t.tap("AdClose"));
    t.seconds(1);
    EXPECT_EQ(coins(), 50);
    EXPECT_TRUE(log.contains("ads: rewarded video closed early"));
    ASSERT_TRUE(t.tap("FreeCoinsVideo"));
    t.seconds(5.5f);
    EXPECT_EQ(coins(), 100) << "the early-closed request's handler granted too";
}

TEST_F(AdPlacementTest, AVideoClosedEarlyLeavesNoRewardForTheNextVideo) {
    auto ads = std::make_shared<ScriptedAds>();
    Ads::setProvider(ads);
    t.load("highWayGameplay");
    t.frames(2);
    glue().ShowRewardedAdToEarnCoins();
    EXPECT_EQ(ads->rewardedShown, 1);
    EXPECT_EQ(ads->refused, 1);  // the mediation's request for the same press
    ads->finishRewarded(false);
    t.frames(1);
    glue().ShowRewardedAdToRecoverLostGame();
    ads->finishRewarded(true);
    t.frames(1);
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(Settings::hasKey(keys::kDistanceTravelledRecovery));  // the continue went on
}

TEST_F(AdPlacementTest, AMediationCoinsRequestKeepsItsRewardForALaterPlainRequest) {
    auto ads = std::make_shared<ScriptedAds>();
    Ads::setProvider(ads);
    t.load("MainMenu");
    t.frames(2);
    AdsManagerZorvik& mediation = *AdsManagerZorvik::instance;
    mediation.ShowRewardedAds(true);
    ads->finishRewarded(true);
    t.frames(1);
    mediation.ShowRewardedAds();
    ads->finishRewarded(true);
    t.frames(1);
    EXPECT_EQ(coins(), 100);
}

TEST_F(AdPlacementTest, AContinueVideoResumesTheRunFromItsDistanceCoinsAndNitrous) {
    Settings::setInt(keys::kNitrousCount, 40);
    Settings::setInt(keys::kTiltPlayTimes, 3);  // no tutorial: the ride starts at once
    t.load("highWayGameplay");
    t.frames(1);
    rideIntoTraffic();
    t.seconds(2.2f);  // the end menu and the mediation's interstitial over it
    ASSERT_TRUE(shown("AdInterstitial"));
    EXPECT_FALSE(t.tap("AdClose"));  // not yet
    t.seconds(3);
    ASSERT_TRUE(t.tap("AdClose"));
    const int lostCoins = GamePlayController::collectedCoinsCounts;
    const int lostDistance = GamePlayController::distanceTravelled;
    const int lostNitrous = static_cast<int>(NitrousIndicator::NitrousCount);
    const int paid = coins();
    EXPECT_EQ(paid, lostCoins);
    ASSERT_GT(lostDistance, 50);

    ASSERT_TRUE(t.tap("Continue"));
    ASSERT_TRUE(shown("AdRewardedVideo"));
    t.seconds(5.2f);
    // The lost run is stored, and the scene comes back half a second later.
    EXPECT_EQ(Settings::getInt(keys::kCollectedCoinsRecovery, -1), lostCoins);
    EXPECT_EQ(Settings::getInt(keys::kDistanceTravelledRecovery, -1), lostDistance);
    EXPECT_EQ(Settings::getInt(keys::kNitrousCountRecovery, -1), lostNitrous);
    t.seconds(0.6f);
    ASSERT_EQ(t.engine().activeSceneName(), "highWayGameplay");
    t.frames(2);
    EXPECT_EQ(GamePlayController::collectedCoinsCounts, lostCoins);
    EXPECT_EQ(static_cast<int>(NitrousIndicator::NitrousCount), lostNitrous);
    EXPECT_GE(GamePlayController::distanceTravelled, lostDistance);
    GameObject* distanceText = t.scene().find("DistanceText");
    ASSERT_NE(distanceText, nullptr);
    t.seconds(3);
    EXPECT_GT(GamePlayController::distanceTravelled, lostDistance + 5) << "it keeps counting";
    const int shownDistance = std::stoi(distanceText->getComponent<TextMesh>()->text());
    EXPECT_GT(shownDistance, lostDistance + 5);

    rideIntoTraffic();
    t.seconds(2.5f);
    // The continued run's end pays only the coins since the continue and forgets the lost run.
    EXPECT_EQ(coins(), paid + GamePlayController::collectedCoinsCounts - lostCoins);
    EXPECT_FALSE(Settings::hasKey(keys::kCollectedCoinsRecovery));
    EXPECT_FALSE(Settings::hasKey(keys::kDistanceTravelledRecovery));
    EXPECT_FALSE(Settings::hasKey(keys::kNitrousCountRecovery));
}
