/*
 * Opens the level list inside the main menu and checks what a button leaves in static state, which
 * screen shows and which scene follows. The environment in _gamemode outlives a scene load, so one
 * case hands it to the next, and the tests use this to tell buttons that set it from buttons that
 * do not.
 */
#include "game/menus/levelSelection.h"

#include <gtest/gtest.h>

#include "audio/AudioSource.h"
#include "game/core/GamePlayController.h"
#include "game/menus/MenuRig.h"
#include "tween/Tween.h"

using namespace nitro;
using namespace nitro::test;

namespace {

using Mode = GamePlayController::GameMode;

class LevelsTest : public ::testing::Test {
  protected:
    // Loads the menu afresh, because a tapped level has already led to another scene. The screens
    // are switched by hand, and the frame afterwards lets the list become active before a button
    // is used.
    void openLevels() {
        menu.load();
        menu.frames(1);
        menu.find("MainMenuScreen")->setActive(false);
        menu.find("Levels")->setActive(true);
        menu.frames(1);
    }
    MenuRig menu;
};

}  // namespace

TEST_F(LevelsTest, EachLevelButtonLoadsItsSceneAndSetsItsEnvironmentButTheTwoCitiesKeepTheLast) {
    struct Case {
        const char* button;
        const char* scene;
        Mode mode;
    };
    // In this order: the two cities follow an environment other than the first.
    const Case cases[] = {{"Desert", "Desert", Mode::DESERT},
                          {"UrbanCity", "UrbanGameplay", Mode::DESERT},
                          {"highway", "highWayGameplay", Mode::HIGHWAY},
                          {"city", "cityGameplay", Mode::CITY},
                          {"NightCity", "NightGameplay", Mode::CITY},
                          {"beachday", "BeachDay", Mode::DAYBEACH},
                          {"beachnight", "BeachNight", Mode::NIGHTBEACH},
                          {"Bridgevalley", "GreenVally", Mode::DOCK},
                          {"Island", "Island", Mode::ISLAND},
                          {"Village", "Village", Mode::VILLAGE}};
    for (const Case& c : cases) {
        openLevels();
        ASSERT_TRUE(menu.t().tap(c.button)) << c.button;
        EXPECT_EQ(levelSelection::levelName, c.scene);
        EXPECT_EQ(GamePlayController::_gamemode, c.mode) << c.button;
        EXPECT_EQ(menu.screensShown(), std::vector<std::string>{"Loading"}) << c.button;
        // The load follows about a second after the tap: at 0.9 s the menu is still there, at 1.2
        // s the level has replaced it.
        menu.seconds(0.9f);
        EXPECT_EQ(menu.scene(), "MainMenu");
        menu.seconds(0.3f);
        EXPECT_EQ(menu.scene(), c.scene) << c.button;
    }
}

TEST_F(LevelsTest, RightAfterStartAnUrbanRunCountsAsHighway) {
    // Set by hand because an earlier test in the same process may have left another environment in
    // the static.
    GamePlayController::_gamemode = Mode::HIGHWAY;  // the process-start value
    openLevels();
    ASSERT_TRUE(menu.t().tap("UrbanCity"));
    EXPECT_EQ(GamePlayController::_gamemode, Mode::HIGHWAY);
}

TEST_F(LevelsTest, BackReturnsToTheGarageOnThePress) {
    openLevels();
    ASSERT_TRUE(menu.t().press("BACK"));
    EXPECT_EQ(menu.screensShown(), std::vector<std::string>{"Garage"});
}

TEST_F(LevelsTest, TheDecorativeButtonsOnlyClickAndBounce) {
    openLevels();
    auto* a = menu.get<AudioSource>("Sound/Src0");
    GameObject* day = menu.find("Levels/dayLight");
    ASSERT_TRUE(menu.t().press("dayLight"));
    EXPECT_TRUE(a->isPlaying());
    EXPECT_GT(Tween::count(day), 0);
    // Sampled while the button is still held; half a second after the release the scale has to be
    // back at exactly 1.
    menu.seconds(0.1f);
    EXPECT_NE(day->transform().localScale(), Vec3(1, 1, 1));
    ASSERT_TRUE(menu.t().release("dayLight"));
    menu.seconds(0.5f);
    EXPECT_EQ(day->transform().localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(menu.screensShown(), std::vector<std::string>{"Levels"});
    EXPECT_EQ(levelSelection::levelName, "");
}
