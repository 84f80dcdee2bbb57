// The app's identity in the real template services, its link helpers, and the back key's exit
// prompt in a real gameplay scene.

#include <gtest/gtest.h>

#include "core/Log.h"
#include "game/RacerRig.h"
#include "game/services/Utilities.h"
#include "game/template/AppInfo.h"
#include "input/Input.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

using namespace nitro;
using namespace nitro::test;
using Tolvo::AppInfo;

// The splash's AppInfo has to outlive the scene change: the test keeps its pointer from before the
// second load and compares it with the instance found afterwards.
TEST(AppInfoTest, TheGamesIdentityMakesItsLinksOnceAndTheCopyOfAnotherSceneGoes) {
    QuietLog quiet;
    GameTestEngine t;
    t.load("Splash");
    t.frames(1);
    AppInfo* info = AppInfo::Instance();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->APP_NAME, "Nitrolane");
    EXPECT_EQ(info->PLAYSTORE_LINK, "market://details?id=com.nitrolane.trafficracer");
    EXPECT_EQ(info->APPSTORE_LINK, "itms-apps://itunes.apple.com/app/id1672904815");
    EXPECT_EQ(info->PLAYSTORE_SHARE_LINK,
              "https://play.google.com/store/apps/details?id=com.nitrolane.trafficracer");
    EXPECT_EQ(info->FACEBOOK_LINK, "https://www.facebook.com/nitrolanegame");
    EXPECT_EQ(info->TWITTER_LINK, "https://twitter.com/nitrolanegame");
    // Still finding "[YOUR" in one of these texts would mean that the scene's data had not
    // replaced a default.
    for (const std::string* s : {&info->APP_NAME, &info->APPSTORE_HOMEPAGE,
                                 &info->PLAYSTORE_HOMEPAGE, &info->SUPPORT_EMAIL})
        EXPECT_EQ(s->find("[YOUR"), std::string::npos) << *s;

    t.load("highWayGameplay");
    t.frames(2);
    EXPECT_EQ(AppInfo::Instance(), info);
    EXPECT_EQ(info->PLAYSTORE_LINK, "market://details?id=com.nitrolane.trafficracer");
    EXPECT_EQ(t.scene().findObjectsOfType<AppInfo>().size(), 1u);

    // On this desktop: more games opens the publisher page once; rating opens nothing.
    LogCapture log;
    // The count below matches the prefix alone, so an address opened by RateApp would make it 2
    // and fail the test, whatever the address was.
    Tolvo::Utilities::ShowMoreGames();
    Tolvo::Utilities::RateApp();
    EXPECT_EQ(log.count("open url: "), 1);
    EXPECT_TRUE(
        log.contains("open url: https://play.google.com/store/apps/developer?id=Nitrolane+Games"));
}

TEST(AppInfoTest, WithThePlaceholderDefaultsTheLinksEndInTheirPlaceholders) {
    QuietLog quiet;
    GameTestEngine t;
    auto* info = t.scene().createObject("Info")->addComponent<AppInfo>();
    t.frames(1);
    // 17 is the length of the expected tail "[YOUR_APPSTORE_ID"; change the two together. With a
    // link shorter than that the subtraction would wrap round and substr would throw.
    EXPECT_EQ(info->APPSTORE_LINK.substr(info->APPSTORE_LINK.size() - 17), "[YOUR_APPSTORE_ID");
    EXPECT_EQ(info->PLAYSTORE_LINK, "market://details?id=[YOUR_BUNDLE_ID]");
}

TEST(BackKeyTest, TheBackKeyAsksBeforeQuittingTheRide) {
    QuietLog quiet;
    GameTestEngine t;
    t.load("highWayGameplay");
    t.frames(2);
    // One full key press. Down and up each get a frame of their own, so that two calls in a row
    // count as two separate presses.
    auto back = [&] {
        t.input().keyDown(Key::Escape);
        t.frames(1);
        t.input().keyUp(Key::Escape);
        t.frames(1);
    };
    LogCapture log;
    back();
    EXPECT_TRUE(log.contains("alert: Exit Game: Are you sure you want to exit? [Yes / No]"));
    // The ride holds still under the prompt.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Exact equality of doubles works here because a time scale of 0 adds nothing to the game
    // time, however many frames run.
    const double heldAt = Time::timeAsDouble();
    t.frames(30);
    EXPECT_EQ(Time::timeAsDouble(), heldAt);
    ASSERT_TRUE(t.tap("DialogNo"));
    t.frames(1);
    EXPECT_FALSE(t.engine().quitRequested());
    EXPECT_EQ(t.scene().find("DialogNo"), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The back key while the prompt is up answers no; it does not ask again.
    back();
    // The first of these two presses opens the second prompt and the next one closes it. Together
    // with the prompt answered by DialogNo that makes 2 alerts, not 3.
    back();
    EXPECT_EQ(log.count("alert: Exit Game"), 2);
    EXPECT_FALSE(t.engine().quitRequested());
    // The prompt is closed at this point, so this press opens it a third time and gives the tap
    // below its DialogYes.
    back();
    ASSERT_TRUE(t.tap("DialogYes"));
    t.frames(1);
    EXPECT_TRUE(t.engine().quitRequested());
    EXPECT_EQ(t.engine().exitCode(), 0);
}
