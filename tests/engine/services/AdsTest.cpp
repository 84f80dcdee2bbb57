/*
 * Tests the house ads that the engine shows by itself, and the two static fronts through which
 * game code asks for ads. The LocalAds tests run real time forward and press the ad's own buttons,
 * watching the log, the objects on screen and the callbacks. The last test swaps in a scripted
 * provider, so that it can decide itself when a video ends and check which front hears of it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ServicesTestSupport.h"
#include "core/Log.h"
#include "scene/GameObject.h"
#include "services/AdMediation.h"
#include "services/Ads.h"
#include "services/Connectivity.h"
#include "services/FullScreenAd.h"
#include "services/LocalAds.h"
#include "services/MobileAds.h"
#include "services/ScriptedAds.h"
#include "ui/UiText.h"

using namespace nitro;

namespace {
class LocalAdsTest : public test::ServicesTest {
  protected:
    // The cast is unchecked, so these tests depend on the fixture having LocalAds as the shared
    // provider. A test that sets another one must not call this.
    LocalAds& ads() { return static_cast<LocalAds&>(Ads::provider()); }
};
}  // namespace

TEST_F(LocalAdsTest, TheHouseAdComesFromTheGamesAdsFile) {
    EXPECT_EQ(ads().houseAd().title, "NITROLANE");
    EXPECT_FALSE(ads().houseAd().link.empty());
}

TEST_F(LocalAdsTest, ABannerShowsOnceAndMovesWhenAskedForTheOtherEdge) {
    LogCapture log;
    ads().showBanner(BannerPosition::Top);
    ads().showBanner(BannerPosition::Top);
    t.frames(1);
    EXPECT_EQ(log.count("ads: banner (top)"), 1);
    ASSERT_TRUE(shown("Banner"));
    std::string why;
    // Screen y grows upwards: the top banner lies above 1000 and the bottom one below 136.
    EXPECT_GT(pressPointOf("Banner", why)->screen.y, 1000);
    ads().showBanner(BannerPosition::Bottom);
    t.frames(1);
    EXPECT_LT(pressPointOf("Banner", why)->screen.y, 136);
    // A press on the banner opens the ad's link and never reaches the game.
    EXPECT_TRUE(tap("Banner"));
    EXPECT_TRUE(log.contains("open url: https://play.google.com/"));
    ads().hideBanner();
    t.frames(1);
    EXPECT_FALSE(shown("Banner"));
    EXPECT_TRUE(log.contains("ads: banner hidden"));
}

TEST_F(LocalAdsTest, AnInterstitialCanBeClosedThreeSecondsAfterItOpens) {
    LogCapture log;
    std::string closedBy;
    ASSERT_TRUE(ads().showInterstitial([&](const std::string& a) { closedBy = a; }));
    EXPECT_TRUE(log.contains("ads: interstitial"));
    // Stops just short of the three seconds; the 0.2 s further down carries the ad past them to
    // 3.1 s.
    t.seconds(2.9f);
    EXPECT_FALSE(shown("AdClose"));
    // The back key must not get round the wait: while there is no close button, the ad stays up.
    backKey();  // nothing to press yet
    EXPECT_TRUE(ads().showing());
    t.seconds(0.2f);
    ASSERT_TRUE(shown("AdClose"));
    EXPECT_TRUE(tap("AdClose"));
    EXPECT_FALSE(ads().showing());
    EXPECT_EQ(closedBy, "Nitrolane House Ads");
    EXPECT_TRUE(log.contains("ads: interstitial closed"));
}

TEST_F(LocalAdsTest, ARewardedVideoCompletesAfterFiveSecondsUnlessClosedFirst) {
    struct Case {
        float watch;
        bool closeEarly;
        bool completed;
    };
    // One video is watched past its five seconds and ends by itself; the other is closed after
    // two.
    for (Case c : {Case{5.1f, false, true}, Case{2.0f, true, false}}) {
        int answers = 0;
        // Starts as the opposite of what is expected, so a callback that never comes cannot pass
        // for a right answer.
        bool completed = !c.completed;
        ASSERT_TRUE(ads().showRewarded([&](bool done, const std::string&) {
            ++answers;
            completed = done;
        }));
        ASSERT_TRUE(shown("AdClose"));  // there from the start
        t.seconds(c.watch);
        if (c.closeEarly) {
            EXPECT_TRUE(tap("AdClose"));
        }
        // Extra frames give a second answer the chance to arrive, which the count of 1 would then
        // expose.
        t.frames(2);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(completed, c.completed);
        EXPECT_FALSE(shown("AdRewardedVideo"));
    }
}

TEST_F(LocalAdsTest, TheCountdownTellsTheSecondsLeft) {
    ads().showRewarded(nullptr);
    // Of five seconds 3.5 are left, and the text rounds up to 4. The callback is null here, as a
    // caller need not want the answer.
    t.seconds(1.5f);
    auto* text = GameObject::find("Countdown")->getComponent<UiText>();
    EXPECT_EQ(text->text, "Reward in 4 seconds");
}

TEST_F(LocalAdsTest, OneFullScreenAdAtATime) {
    LogCapture log;
    int rewards = 0, closes = 0;
    ASSERT_TRUE(ads().showRewarded([&](bool, const std::string&) { ++rewards; }));
    // A second video asked for by the same press is refused: one press, one video.
    EXPECT_FALSE(ads().showRewarded([&](bool, const std::string&) { ++rewards; }));
    // Past the five seconds, so the video has ended and the way is free for the next ad.
    t.seconds(5.2f);
    EXPECT_EQ(rewards, 1);
    // An interstitial asked for while another is up follows it.
    ads().showInterstitial([&](const std::string&) { ++closes; });
    ads().showInterstitial([&](const std::string&) { ++closes; });
    // The first interstitial is on screen and just the second is waiting.
    EXPECT_EQ(ads().waiting(), 1u);
    t.seconds(3.1f);
    EXPECT_TRUE(tap("AdClose"));
    EXPECT_TRUE(ads().showing());
    // The second ad opened when the first closed, and it has its own three seconds to wait before
    // it can be closed.
    t.seconds(3.1f);
    EXPECT_TRUE(tap("AdClose"));
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(ads().showing());
}

TEST_F(LocalAdsTest, NothingIsReadyWhenSwitchedOffOrOffline) {
    LogCapture log;
    // Round 0 is online with the ads switched off, round 1 has them on but no connection. Either
    // one alone must be enough to refuse, and a refused request must not call its callback.
    for (int way = 0; way < 2; ++way) {
        ads().setReady(way != 0);
        Connectivity::setOnline(way == 0);
        EXPECT_FALSE(ads().interstitialReady());
        EXPECT_FALSE(ads().rewardedReady());
        EXPECT_FALSE(ads().showRewarded([](bool, const std::string&) { FAIL(); }));
        EXPECT_FALSE(ads().showInterstitial([](const std::string&) { FAIL(); }));
        ads().showBanner(BannerPosition::Top);
        t.frames(2);
        EXPECT_FALSE(shown("AdBanner"));
    }
    EXPECT_TRUE(log.contains("ads: no rewarded video ready"));
}

TEST_F(ServicesTest, TheFrontsAskTheSharedProvider) {
    auto scripted = std::make_shared<ScriptedAds>();
    Ads::setProvider(scripted);
    // The mediation shows nothing before it is initialised.
    int done = 0;
    AdMediation::showRewardedVideo([&](bool, const std::string&) { ++done; });
    EXPECT_EQ(scripted->rewardedShown, 0);
    AdMediation::initialize();
    AdMediation::showBanner(BannerPosition::Top, BannerType::SmartBanner);
    EXPECT_EQ(scripted->banner, BannerPosition::Top);

    // The services front raises its notification only for its own videos watched to the end.
    int completions = 0;
    MobileAds::rewardedAdCompleted().subscribe([&] { ++completions; });
    MobileAds::showRewardedAd();
    scripted->finishRewarded(false);
    // Notifications are raised between frames, so a wrong one would show up only after a frame has
    // run.
    t.frames(1);
    EXPECT_EQ(completions, 0);
    // Adds 1 only for a completed video. The later total of 1 also shows that the request made
    // before initialize was dropped and not kept for later.
    AdMediation::showRewardedVideo([&](bool c, const std::string&) { done += c; });
    scripted->finishRewarded(true);
    t.frames(1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(done, 1);
    MobileAds::showRewardedAd();
    scripted->finishRewarded(true);
    EXPECT_EQ(completions, 0);  // between frames, not during the call
    t.frames(1);
    EXPECT_EQ(completions, 1);
}
