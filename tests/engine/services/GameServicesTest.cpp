/*
 * Checks the local provider behind the GameServices calls: it saves scores and achievements to a
 * file, reads them back in a new provider and refuses names outside a given catalogue. The tests
 * set a provider, sign in, and then report or ask. No engine frame runs here, so they call
 * GameServices::deliver() themselves wherever a queued answer has to arrive. The fixture gives
 * each test its own temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Log.h"
#include "scene/Engine.h"
#include "services/GameServices.h"
#include "services/LocalGameServices.h"
#include "support/TestEngine.h"

using namespace nitro;

namespace {
// The game services are process-wide: every test starts and ends with none set up.
class LocalGameServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameServices::reset();
        dir_ = test::makeTempDir("gameservices");
    }
    void TearDown() override {
        GameServices::reset();
        // With an error code the removal reports a failure instead of throwing out of the
        // teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string dir_;
};
}  // namespace

TEST_F(LocalGameServicesTest, KeepsTheBestScoreAndAchievementsAcrossRestarts) {
    std::string file = dir_ + "/" + LocalGameServices::kFileName;
    {
        auto local = std::make_shared<LocalGameServices>(file);
        GameServices::setProvider(local);
        GameServices::reportScore(50, "Highway Distance");  // not signed in: refused
        GameServices::signIn();
        int signedIn = 0;
        // Subscribing after signIn() is early enough, because the answer stays queued until
        // deliver().
        GameServices::signedIn().subscribe([&] { ++signedIn; });
        EXPECT_EQ(signedIn, 0);  // answers wait for the end of the frame
        GameServices::deliver();
        EXPECT_EQ(signedIn, 1);
        GameServices::reportScore(120, "Highway Distance");
        GameServices::reportScore(80, "Highway Distance");  // lower: the best stays
        GameServices::unlockAchievement("1000 DISTANCE HIGHWAY");
        GameServices::unlockAchievement("");  // an empty name unlocks nothing
        std::optional<int64_t> answer;
        // Tells a callback that never ran from one that ran and brought no score; answer is empty
        // in both cases.
        bool answered = false;
        GameServices::loadPlayerScore("Highway Distance", [&](std::optional<int64_t> s) {
            answered = true;
            answer = s;
        });
        GameServices::deliver();
        ASSERT_TRUE(answered);
        EXPECT_EQ(answer, 120);
        GameServices::loadPlayerScore("City Distance",
                                      [&](std::optional<int64_t> s) { answer = s; });
        GameServices::deliver();
        // answer still held 120 from the first query, so an empty value proves that this callback
        // ran and that a board without a score answers with nothing.
        EXPECT_FALSE(answer);
    }
    // A new process (a new provider on the same file) sees the same board.
    LocalGameServices again(file);
    // The test makes no save call, so what was reported has to reach the file by itself. Of 50,
    // 120 and 80, the first was refused and the last was lower, which leaves 120 on top.
    EXPECT_EQ(again.topScores("Highway Distance").at(0).score, 120);
    EXPECT_EQ(again.unlockedAchievements(), std::vector<std::string>{"1000 DISTANCE HIGHWAY"});
    // A damaged line is skipped, the rest survives.
    std::ofstream(file, std::ios::app) << "score\tBroken\tnot-a-number\n";
    LogCapture log;
    LocalGameServices damaged(file);
    // The number is 3 because two lines stood in the file before the append, for one board and one
    // achievement.
    EXPECT_TRUE(log.contains("skipping line 3"));
    EXPECT_EQ(damaged.topScores("Highway Distance").at(0).score, 120);
}

TEST_F(LocalGameServicesTest, AConsoleCatalogueRefusesUnknownBoardsAndAchievements) {
    GameServicesCatalogue console{{"Highway Distance"},
                                  {"1000 DISTANCE HIGHWAY", "2500 DISTANCE HIGHWAY"}};
    auto local = std::make_shared<LocalGameServices>("", "Local Player", console);
    GameServices::setProvider(local);
    GameServices::signIn();
    GameServices::deliver();
    LogCapture log;
    GameServices::reportScore(10, "Typo Distance");
    GameServices::unlockAchievement("9999 DISTANCE MOON");
    GameServices::reportScore(10, "Highway Distance");
    GameServices::unlockAchievement("2500 DISTANCE HIGHWAY");
    EXPECT_TRUE(log.contains("no leaderboard named \"Typo Distance\""));
    EXPECT_TRUE(log.contains("no achievement named \"9999 DISTANCE MOON\""));
    // The refused score must not have created a board of its own, so only the catalogue's name is
    // listed.
    EXPECT_EQ(local->leaderboardNames(), std::vector<std::string>{"Highway Distance"});
    EXPECT_EQ(local->topScores("Highway Distance").at(0).score, 10);
    EXPECT_EQ(local->unlockedAchievements(), std::vector<std::string>{"2500 DISTANCE HIGHWAY"});
    // Counts the names in the catalogue, not the unlocked ones, of which there is just one here.
    EXPECT_EQ(local->achievementNames().size(), 2u);
}

TEST_F(LocalGameServicesTest, TheShippedConsoleHoldsNineBoardsAndFortyEightAchievements) {
    std::string file = std::string(NITRO_TEST_ASSET_DIR) + "/" + GameServices::kCatalogueFile;
    GameServicesCatalogue c = GameServicesCatalogue::load(file, GameServices::kCatalogueFile);
    // The counts and the end names below pin the catalogue file's content and order, so a change
    // to that file needs a matching change here. The assertion stops the test before back() could
    // be called on an empty list.
    ASSERT_EQ(c.leaderboards.size(), 9u) << "the racer's eight environments and the golf game";
    EXPECT_EQ(c.leaderboards.back(), "Golf Holes");
    ASSERT_EQ(c.achievements.size(), 48u);
    EXPECT_EQ(c.achievements.front(), "1000 DISTANCE HIGHWAY");
    EXPECT_EQ(c.achievements.back(), "50000 DISTANCE VILLAGE");
}
