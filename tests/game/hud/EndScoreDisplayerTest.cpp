/*
 * Checks what the run-end screen pays, stores and shows as time passes. A test writes the saved
 * settings, loads the scene, sets the run's results and opens the screen, then moves to chosen
 * moments and reads the texts, positions and settings. The saved values must be written before the
 * scene loads and the results before the menu is activated, because the payment is expected at
 * once. Moments are counted from the opening and must rise within a run.
 */
#include "game/hud/EndScoreDisplayer.h"

#include <gtest/gtest.h>

#include "game/RacerRig.h"
#include "game/core/GamePlayController.h"
#include "game/core/SettingsKeys.h"
#include "game/hud/TiltTuto.h"
#include "render/TextMesh.h"
#include "settings/Settings.h"

using namespace nitro;
using namespace nitro::test;

namespace {

class EndScreenTest : public ::testing::Test {
  protected:
    // The tutorial loses its controller before the first frame runs, so it has none to act on
    // while a test steps time.
    void start() {
        rig.load();
        rig.get<TiltTuto>("HUD/TutorialParent/Tutorial")->controller = nullptr;
        rig.frames(2);
    }
    // The run is over with these results; the screen opens now.
    void open(int coins, int distance) {
        // The end is raised before the results are written, so that the counters cannot change
        // them afterwards.
        playerBIKEControl::gameEnded.raise(nullptr, EventArgs::empty());  // counters stop
        GamePlayController::collectedCoinsCounts = coins;
        GamePlayController::distanceTravelled = distance;
        rig.find("EndMenu")->setActive(true);
    }
    std::string text(const char* name) {
        return rig.get<TextMesh>(std::string("EndMenu/") + name)->text();
    }
    Vec3 local(const char* name) {
        return rig.find(std::string("EndMenu/") + name)->transform().localPosition();
    }
    // Runs until `t` seconds after the screen opened.
    void until(float t) {
        // Only the difference is run: until(1.7f) after until(1.15f) steps 0.55 seconds. The time
        // asked for must therefore not be earlier than the last one.
        rig.seconds(t - elapsed_);
        elapsed_ = t;
    }

    RacerRig rig;
    float elapsed_ = 0;
};

}  // namespace

TEST_F(EndScreenTest, PaysAtOnceThenCountsCoinsDistanceAndBestAndSlidesTheButtonsIn) {
    Settings::setInt(keys::kTotalCoins, 100);
    Settings::setFloat(keys::kBestDistance, 900);
    start();
    // The designed places are read before the screen opens, since opening moves the buttons 40
    // units aside.
    const Vec3 playAgain = local("PlayAgain"), mainMenu = local("mainmenu"),
               share = local("fShare");
    std::vector<std::pair<GameState, GameState>> states;
    GamePlayController::GameStateChanged.subscribe([&](GameState n, GameState o) {
        states.push_back({n, o});
    });

    open(57, 1234);
    // At 0 s: paid, background silenced, score submitted, buttons out of place, texts "0".
    EXPECT_EQ(Settings::getInt(keys::kTotalCoins), 157);
    EXPECT_FALSE(rig.find("Bg")->activeSelf());
    EXPECT_EQ(Settings::getString(keys::kScoreHighway), "1234");
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back().first, GameState::GameOver);
    EXPECT_EQ(local("PlayAgain"), playAgain + Vec3(40, 0, 0));
    EXPECT_EQ(local("mainmenu"), mainMenu + Vec3(-40, 0, 0));
    EXPECT_EQ(local("fShare"), share + Vec3(40, 0, 0));
    EXPECT_EQ(text("EndCoins"), "0");
    EXPECT_EQ(text("EndDistance"), "0");

    // The moments below sit just before and just after each step. Coins still read 0 at 1.15 and
    // are complete at 2.3; the distance starts between 2.15 and 2.3 and is complete by 3.3.
    until(1.15f);
    EXPECT_EQ(text("EndCoins"), "0");
    until(1.7f);
    const int midway = std::stoi(text("EndCoins"));
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 57);
    until(2.15f);
    EXPECT_EQ(text("EndDistance"), "0");  // no unit until the distance count starts
    until(2.3f);
    EXPECT_EQ(text("EndCoins"), "57");
    EXPECT_NE(text("EndDistance"), "0");
    EXPECT_EQ(text("EndDistance").back(), 'm');
    until(3.15f);
    EXPECT_FALSE(rig.find("EndMenu/NewSticker")->activeSelf());
    until(3.3f);
    EXPECT_EQ(text("EndDistance"), "1234m");
    EXPECT_TRUE(rig.find("EndMenu/NewSticker")->activeSelf());
    // The new best replaces the 900 stored above; whole numbers of this size are exact in a float,
    // so they can be compared directly.
    EXPECT_EQ(Settings::getFloat(keys::kBestDistance), 1234);
    EXPECT_EQ(text("EndBest"), "1234m");
    until(3.65f);
    // The buttons return one after another: PlayAgain is home by 4.3 while fShare is still away,
    // mainmenu by 4.9 and fShare by 5.6.
    EXPECT_EQ(local("PlayAgain"), playAgain + Vec3(40, 0, 0));
    until(4.3f);
    EXPECT_NEAR(Vec3::distance(local("PlayAgain"), playAgain), 0, 1e-4);
    EXPECT_GT(Vec3::distance(local("fShare"), share), 1);
    until(4.9f);
    EXPECT_NEAR(Vec3::distance(local("mainmenu"), mainMenu), 0, 1e-4);
    until(5.6f);
    EXPECT_NEAR(Vec3::distance(local("fShare"), share), 0, 1e-4);
    EXPECT_EQ(Settings::getInt(keys::kTotalCoins), 157);  // paid once
}

TEST_F(EndScreenTest, ADistanceEqualToTheBestIsNoNewBest) {
    Settings::setFloat(keys::kBestDistance, 800);
    start();
    open(3, 800);
    // By 4 seconds the sticker of a new best would have appeared, as the test above finds it at
    // 3.3.
    until(4);
    EXPECT_FALSE(rig.find("EndMenu/NewSticker")->activeSelf());
    EXPECT_EQ(Settings::getFloat(keys::kBestDistance), 800);
    EXPECT_EQ(text("EndBest"), "800m");
}

TEST_F(EndScreenTest, AContinuedRunPaysOnlyTheCoinsCollectedSinceTheContinueButCountsThemAll) {
    struct Case {
        int restored;  // -1: a plain run
        int collected;
        int paid;
    };
    for (const Case& c : {Case{-1, 12, 12}, Case{40, 5, 5}, Case{40, 0, 0}}) {
        Settings::setInt(keys::kTotalCoins, 1000);
        if (c.restored >= 0) Settings::setInt(keys::kCollectedCoinsRecovery, c.restored);
        // Each case opens a new screen, so its clock starts again from zero.
        elapsed_ = 0;
        start();
        // After loading, the counter already holds the restored coins. With 40 restored and 5
        // collected the whole is 45: the label shows 45, but the total rises from 1000 to 1005.
        const int whole = GamePlayController::collectedCoinsCounts + c.collected;
        EXPECT_EQ(whole, std::max(c.restored, 0) + c.collected);
        open(whole, 100);
        EXPECT_EQ(Settings::getInt(keys::kTotalCoins), 1000 + c.paid) << c.restored;
        until(2.3f);
        EXPECT_EQ(text("EndCoins"), std::to_string(whole)) << c.restored;
        // Clears the recovery key too, so that one case's restored coins do not reach the next.
        Settings::deleteAll();
    }
}
