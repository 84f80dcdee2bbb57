// The local game services' screens: the leaderboards with each board's best score and its
// holder, the achievements unlocked first; both modal, closed by their button or the back key.

#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "scene/GameObject.h"
#include "services/GameServices.h"
#include "services/LocalGameServices.h"
#include "ui/UiSystem.h"
#include "ui/UiText.h"

using namespace nitro;

TEST_F(ServicesTest, TheLeaderboardAndAchievementScreensAreDrawnAndClosed) {
    // The first list names the boards and the second the achievements; their order here matters to
    // the row checks below.
    auto local = std::make_shared<LocalGameServices>(
        "", "Local Player",
        GameServicesCatalogue{{"Golf Holes", "City Distance"},
                              {"1000 DISTANCE CITY", "2500 DISTANCE CITY"}});
    GameServices::setProvider(local);
    GameServices::signIn();
    // This frame lets the sign-in's answer arrive before anything is reported.
    t.frames(1);
    GameServices::reportScore(12, "Golf Holes");
    // Unlocks the catalogue's second achievement, so that putting the unlocked ones first visibly
    // changes the order.
    GameServices::unlockAchievement("2500 DISTANCE CITY");
    t.frames(1);

    GameServices::showLeaderboardUI();
    t.frames(1);
    ASSERT_TRUE(shown("GameServicesClose"));
    auto* golf = GameObject::find("Leaderboards/Sheet/Row0/Value");
    ASSERT_TRUE(golf);
    EXPECT_EQ(golf->getComponent<UiText>()->text, "12");
    EXPECT_EQ(GameObject::find("Leaderboards/Sheet/Row0/Name")->getComponent<UiText>()->text,
              "Golf Holes (Local Player)")
        << "the best score's holder";
    // No score was reported for "City Distance", yet the board keeps its row and shows a dash.
    EXPECT_EQ(GameObject::find("Leaderboards/Sheet/Row1/Value")->getComponent<UiText>()->text, "-");
    EXPECT_TRUE(UiSystem::find()->modalActive()) << "the game takes no press meanwhile";
    // The tap runs two frames, press and release, so the screen has had time to go before the next
    // check.
    EXPECT_TRUE(tap("GameServicesClose"));
    EXPECT_FALSE(shown("GameServicesClose"));

    GameServices::showAchievementsUI();
    t.frames(1);
    EXPECT_EQ(GameObject::find("Achievements/Sheet/Subtitle")->getComponent<UiText>()->text,
              "1 of 2 unlocked");
    EXPECT_EQ(GameObject::find("Achievements/Sheet/Row0/Name")->getComponent<UiText>()->text,
              "2500 DISTANCE CITY")
        << "the unlocked first";
    // Both screens name their button "GameServicesClose", so its absence afterwards shows that the
    // back key closed this one too.
    backKey();
    EXPECT_FALSE(shown("GameServicesClose"));
}
