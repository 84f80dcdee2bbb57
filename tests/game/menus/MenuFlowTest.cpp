// The real splash and menu scenes, played by taps as a player would: into a run, out through the
// pause menu, into another run, and back from the run-end menu.

#include <gtest/gtest.h>

#include <string>

#include "game/RacerRig.h"
#include "game/bike/playerBIKEControl.h"
#include "game/core/GamePlayController.h"
#include "game/core/SettingsKeys.h"
#include "settings/Settings.h"

using namespace nitro;
using namespace nitro::test;

namespace {

class MenuFlowTest : public ::testing::Test {
  protected:
    const std::string& scene() { return t.engine().activeSceneName(); }
    bool shown(const char* name) { return t.scene().find(name) != nullptr; }
    // Taps through the menu into the run of the level button `level`.
    void intoRun(const char* level, const char* gameplay) {
        ASSERT_TRUE(t.tap("Play"));
        ASSERT_TRUE(shown("BIKESelection"));
        ASSERT_TRUE(t.tap("play"));
        ASSERT_TRUE(shown("LevelSelection"));
        ASSERT_TRUE(t.tap(level));
        ASSERT_TRUE(shown("Loading"));
        t.seconds(1.5f);
        ASSERT_EQ(scene(), gameplay);
    }
    playerBIKEControl* bike() {
        auto* c = t.scene().findObjectOfType<GamePlayController>();
        return c && c->playerObj ? c->playerObj->getComponent<playerBIKEControl>() : nullptr;
    }

    QuietLog quiet;
    GameTestEngine t{{.seed = 3}};
};

}  // namespace

TEST_F(MenuFlowTest, FromTheSplashIntoARunOutThroughThePauseMenuAndBackFromTheRunsEnd) {
    t.load("Splash");
    t.seconds(1.5f);
    EXPECT_EQ(scene(), "Splash");
    t.seconds(0.7f);
    ASSERT_EQ(scene(), "MainMenu");
    t.frames(1);

    intoRun("highway", "highWayGameplay");
    EXPECT_EQ(GamePlayController::_gamemode, GamePlayController::GameMode::HIGHWAY);
    t.seconds(5);
    ASSERT_NE(bike(), nullptr);
    EXPECT_GT(GamePlayController::distanceTravelled, 20);  // metres: a tenth of the units ridden
    ASSERT_TRUE(t.tap("pauseIngame"));
    EXPECT_EQ(Time::timeScale(), 0);
    ASSERT_TRUE(t.tap("mainmenu"));
    ASSERT_EQ(scene(), "MainMenu");
    EXPECT_EQ(Time::timeScale(), 1);
    t.frames(1);

    intoRun("city", "cityGameplay");
    playerBIKEControl* rider = bike();
    ASSERT_NE(rider, nullptr);
    // Into a lane where traffic drives, until the bike hits some.
    GameObject& b = rider->gameObject();
    for (int i = 0;
         i < 60 * 120 && rider->currentState == playerBIKEControl::playerstates::playerLive; ++i) {
        t.input().acceleration({b.transform().position().x < 2.4f ? 0.5f : 0.0f, 0, 0});
        t.frames(1);
    }
    ASSERT_EQ(rider->currentState, playerBIKEControl::playerstates::Playerdead);
    t.seconds(2 + 5.5f);  // the end menu, its counts and its buttons
    EXPECT_EQ(Settings::getInt(keys::kTotalCoins), GamePlayController::collectedCoinsCounts);
    EXPECT_EQ(Settings::getString(keys::kScoreCity),
              std::to_string(GamePlayController::distanceTravelled));
    // Every run end brings the mediation's interstitial over the end menu; its close button
    // is there three seconds after it opened.
    ASSERT_TRUE(t.tap("AdClose"));
    ASSERT_TRUE(t.tap("mainmenu"));
    EXPECT_EQ(scene(), "MainMenu");
    t.frames(1);
    EXPECT_TRUE(shown("MainMenu"));
}
