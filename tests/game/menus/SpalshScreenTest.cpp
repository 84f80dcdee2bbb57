/*
 * Plays the Splash scene and checks three ways it can end: waiting, touching and the back key. The
 * fixture has already run one frame when a test begins, so start-up effects are visible at once.
 */
#include "game/menus/SpalshScreen.h"

#include <gtest/gtest.h>

#include "game/RacerRig.h"
#include "game/core/SettingsKeys.h"
#include "services/Application.h"
#include "settings/Settings.h"

using namespace nitro;
using namespace nitro::test;

namespace {

class SplashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.load("Splash");
        t.frames(1);
    }
    const std::string& scene() { return t.engine().activeSceneName(); }
    QuietLog quiet;
    GameTestEngine t;
};

}  // namespace

TEST_F(SplashTest, TheMainMenuFollowsAfterTwoSecondsAndTheStartIsMarked) {
    EXPECT_EQ(Settings::getInt(keys::kScoreCollector), 1);
    EXPECT_EQ(Application::sleepTimeout(), SleepTimeout::kNeverSleep);
    // With the frame from SetUp this is still short of two seconds; the further 0.2 crosses the
    // limit.
    t.seconds(1.9f);
    EXPECT_EQ(scene(), "Splash");
    t.seconds(0.2f);
    EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(SplashTest, AFingerOnTheScreenLoadsTheMainMenuAtOnce) {
    t.input().pointerDown({320, 568});
    t.frames(1);
    EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(SplashTest, HoldingTheBackKeyEndsTheGame) {
    t.input().keyDown(Key::Escape);
    t.frames(1);
    EXPECT_TRUE(t.engine().quitRequested());
}
