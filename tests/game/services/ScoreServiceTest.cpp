// The template score service: scores, leaderboard reports and distance achievements.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "game/RacerRig.h"
#include "game/core/GamePlayController.h"
#include "game/core/SettingsKeys.h"
#include "game/services/AchievementUnlocker.h"
#include "game/services/ScoreManager.h"
#include "game/services/ScoreReporter.h"
#include "services/LocalGameServices.h"
#include "settings/Settings.h"

using namespace nitro;
using namespace nitro::test;
using Tolvo::AchievementUnlocker;
using Tolvo::ScoreManager;
using Tolvo::ScoreReporter;

namespace {

// The local provider, with every report and unlock request written down.
class RecordingServices final : public GameServicesProvider {
  public:
    // Holds the actual state, to which the wrapper passes its calls on. A test may also use it
    // directly to prepare scores without leaving an entry in `reports`.
    LocalGameServices local{""};
    std::vector<std::pair<int64_t, std::string>> reports;
    std::vector<std::string> unlocks;

    bool signedIn() const override { return local.signedIn(); }
    std::string playerName() const override { return local.playerName(); }
    void signIn(std::function<void(bool)> done) override { local.signIn(std::move(done)); }
    void reportScore(int64_t score, const std::string& board,
                     std::function<void(bool)> done) override {
        // Written down before the call is passed on, so the request is on record whatever the
        // local provider answers and whenever it calls `done`.
        reports.push_back({score, board});
        local.reportScore(score, board, std::move(done));
    }
    void loadPlayerScore(const std::string& board,
                         std::function<void(std::optional<int64_t>)> done) override {
        local.loadPlayerScore(board, std::move(done));
    }
    void unlockAchievement(const std::string& name, std::function<void(bool)> done) override {
        // An empty name is recorded too, which lets the tests tell a request without a name from
        // no request at all.
        unlocks.push_back(name);
        local.unlockAchievement(name, std::move(done));
    }
    std::vector<std::string> leaderboardNames() const override { return local.leaderboardNames(); }
    std::vector<LeaderboardEntry> topScores(const std::string& b) const override {
        return local.topScores(b);
    }
    std::vector<std::string> unlockedAchievements() const override {
        return local.unlockedAchievements();
    }
    std::vector<std::string> achievementNames() const override { return local.achievementNames(); }
};

// In the same order as keys::kScoreKeys: the report test expects the score of key i on board i, so
// both lists have to be changed together.
const char* kBoards[8] = {"lb_highway", "lb_city",   "lb_daybeach", "lb_nightbeach",
                          "lb_dock",    "lb_island", "lb_desert",   "lb_village"};

class ScoreServiceTest : public ::testing::Test {
  protected:
    // GameServices keeps its provider outside the fixture, so each test installs a new one;
    // otherwise records of one test would be counted in the next.
    void SetUp() override {
        services = std::make_shared<RecordingServices>();
        GameServices::setProvider(services);
    }
    template <class T>
    T* make(const char* name) {
        return t.scene().createObject(name)->addComponent<T>();
    }
    // The names are eight separate fields, so an array of pointers lets a loop fill them in board
    // order. They are set before any frame runs.
    ScoreReporter* reporter() {
        auto* r = make<ScoreReporter>("Reporter");
        std::string* names[8] = {&r->leaderboardName,  &r->leaderboardName2, &r->leaderboardName3,
                                 &r->leaderboardName4, &r->leaderboardName5, &r->leaderboardName6,
                                 &r->leaderboardName7, &r->leaderboardName8};
        for (int i = 0; i < 8; ++i) *names[i] = kBoards[i];
        return r;
    }
    // The object stays inactive while the list is filled, so that the activation at the end finds
    // the thresholds in place. Activation reverses the list: 1000, 2500, 5000 becomes 5000, 2500,
    // 1000, and the first entry a score reaches is then the highest. Callers therefore pass the
    // thresholds in ascending order.
    AchievementUnlocker* unlocker(const std::vector<int>& thresholds) {
        GameObject* g = t.scene().createObject("Achievements");
        g->setActive(false);
        auto* u = g->addComponent<AchievementUnlocker>();
        for (int s : thresholds) u->achievements.push_back({"", s});
        g->setActive(true);
        return u;
    }
    void signIn() {
        GameServices::signIn();
        // Two frames give the answer, and whatever listeners do in response to it, time to come
        // through.
        t.frames(2);
    }

    QuietLog quiet;
    GameTestEngine t;
    // Shared with GameServices, so the test can still read the records after handing the provider
    // over.
    std::shared_ptr<RecordingServices> services;
};

}  // namespace

TEST_F(ScoreServiceTest, TheKeyedStepAnnouncesTheStoredScoreAndRaisesTheHighScoreOnlyWhenItGrows) {
    auto* scores = make<ScoreManager>("Scores");
    t.frames(1);
    std::vector<std::pair<int, std::string>> updated;
    std::vector<int> highs;
    ScoreManager::ScoreUpdated.subscribe([&](int s, const std::string& k) {
        updated.push_back({s, k});
    });
    ScoreManager::HighscoreUpdated.subscribe([&](int h) { highs.push_back(h); });

    Settings::setString(keys::kScoreCity, "3120");  // the run controller stored a smaller distance
    // Adding 0 to the stored 3120 announces that score and brings the high score level with it,
    // which does not count as new. The 5 added next make 3125, which does, and which is written
    // back under the key.
    scores->AddScore(0, keys::kScoreCity);
    EXPECT_EQ(scores->Score, 3120);
    EXPECT_EQ(scores->HighScore, 3120);
    EXPECT_FALSE(scores->HasNewHighScore);
    EXPECT_EQ(Settings::getString(keys::kScoreCity), "3120");
    scores->AddScore(5, keys::kScoreCity);
    EXPECT_EQ(scores->Score, 3125);
    EXPECT_EQ(scores->HighScore, 3125);
    EXPECT_TRUE(scores->HasNewHighScore);
    EXPECT_EQ(Settings::getString(keys::kScoreCity), "3125");
    EXPECT_EQ(updated,
              (std::vector<std::pair<int, std::string>>{{3120, "scoreCity"}, {3125, "scoreCity"}}));
    // Two announcements but a single high score: drawing level at 3120 raised no event.
    EXPECT_EQ(highs, std::vector<int>{3125});
    // An absent key counts from "0".
    scores->AddScore(0, keys::kScoreIsland);
    EXPECT_EQ(updated.back(), (std::pair<int, std::string>{0, "scoreIsland"}));
}

TEST_F(ScoreServiceTest, TheUnkeyedStepCountsThisGameAndStoresOnlyANewBest) {
    Settings::setString(keys::kWordsFound, "5");
    auto* scores = make<ScoreManager>("Scores");
    t.frames(1);
    EXPECT_EQ(scores->HighScore, 5);  // read when the service starts
    std::vector<int> seen, highs;
    ScoreManager::ScoreUpdatedOld.subscribe([&](int s) { seen.push_back(s); });
    ScoreManager::HighscoreUpdated.subscribe([&](int h) { highs.push_back(h); });
    // The fifth step only equals the stored 5. A tie is not a new best, so nothing is stored and
    // no event is raised.
    for (int hole = 0; hole < 5; ++hole) scores->AddScore(1);
    // Below the best: the game's own score counts from 0 and the stored best stays.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Settings::getString(keys::kWordsFound), "5");
    EXPECT_FALSE(scores->HasNewHighScore);
    EXPECT_TRUE(highs.empty());
    // Past it: every further hole is the new best, stored at once.
    scores->AddScore(1);
    scores->AddScore(1);
    EXPECT_EQ(scores->Score, 7);
    EXPECT_EQ(Settings::getString(keys::kWordsFound), "7");
    EXPECT_EQ(highs, (std::vector<int>{6, 7}));
    EXPECT_TRUE(scores->HasNewHighScore);
    // The next game starts from 0 against the stored best.
    scores->Reset();
    scores->AddScore(1);
    EXPECT_EQ(scores->Score, 1);
    EXPECT_EQ(scores->HighScore, 7);
    EXPECT_EQ(Settings::getString(keys::kWordsFound), "7");
}

TEST(ScoreServiceLifetime, OneServiceLivesAcrossScenesAndALaterCopyRemovesItself) {
    QuietLog quiet;
    // An engine of its own with a bare scene, because this test is about what survives loading a
    // scene and needs no provider.
    RigAssets assets({"A"});
    GameTestEngine e({.assetDir = assets.dir()});
    e.load("A");
    auto* first = e.scene().createObject("Scores")->addComponent<ScoreManager>();
    // This frame lets the first service establish itself before the copy appears; the copy then
    // finds the place taken.
    e.frames(1);
    // Held by a Ref, which turns false once its object is destroyed; a plain pointer could not
    // show that.
    Ref<GameObject> second = e.scene().createObject("Scores2");
    second->addComponent<ScoreManager>();
    e.frames(1);
    EXPECT_FALSE(second);
    // A load normally takes the objects of the old scene with it. Finding the same pointer
    // afterwards shows that the service was kept.
    e.load("A");
    e.frames(1);
    EXPECT_EQ(ScoreManager::Instance(), first);
}

TEST_F(ScoreServiceTest, EveryReporterCreationFillsEmptyScoreKeysWithZero) {
    // One key is filled beforehand to show that an existing score is kept and only empty ones
    // become 0.
    Settings::setString(keys::kScoreDesert, "77");
    reporter();
    // No frame has run since the reporter was made, so the keys are filled during creation and not
    // on its first update.
    for (const char* k : keys::kScoreKeys)
        EXPECT_EQ(Settings::getString(k), k == std::string("scoreDesert") ? "77" : "0");
    // Emptied again, so that the zeros checked below have to be written anew while the first
    // reporter still exists.
    Settings::deleteAll();
    t.frames(1);
    reporter();  // a duplicate that is about to go does it too
    for (const char* k : keys::kScoreKeys) EXPECT_EQ(Settings::getString(k), "0") << k;
}

TEST_F(ScoreServiceTest, AtGameOverAllEightScoresAreReportedToTheirLeaderboards) {
    reporter();
    t.frames(1);
    signIn();
    // Every key gets a value of its own, 100 to 800, so a score sent to the wrong board is
    // noticed. The city is then changed to 3120, which sets it apart from the pattern.
    for (int i = 0; i < 8; ++i)
        Settings::setString(keys::kScoreKeys[i], std::to_string(100 * (i + 1)));
    Settings::setString(keys::kScoreCity, "3120");

    // Neither of these two states sends anything. GameOver sends all eight scores, and Halt
    // further down sends them once more, which makes 16.
    GamePlayController::setGameState(GameState::Playing);
    GamePlayController::setGameState(GameState::Prepare);
    EXPECT_TRUE(services->reports.empty());
    GamePlayController::setGameState(GameState::GameOver);
    ASSERT_EQ(services->reports.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(services->reports[i].second, kBoards[i]);
        EXPECT_EQ(services->reports[i].first, i == 1 ? 3120 : 100 * (i + 1)) << kBoards[i];
    }
    // The requests are on record at once, but the table of the local provider is read only after a
    // frame.
    t.frames(1);
    EXPECT_EQ(services->topScores("lb_village").at(0).score, 800);
    GamePlayController::setGameState(GameState::Halt);
    EXPECT_EQ(services->reports.size(), 16u);
}

TEST_F(ScoreServiceTest, ADisabledReporterReportsNothing) {
    reporter()->disable = true;
    t.frames(1);
    // Signed in on purpose, so that a missing sign-in cannot be the reason why nothing is sent.
    signIn();
    GamePlayController::setGameState(GameState::GameOver);
    EXPECT_TRUE(services->reports.empty());
}

TEST_F(ScoreServiceTest, ASignInCopiesThePlayersLeaderboardScoresBackBoardByBoard) {
    reporter();
    t.frames(1);
    // Prepares the boards through `local`, behind the back of the reporter, so the scores are
    // already there when the sign-in through GameServices makes it fetch them.
    services->local.signIn(nullptr);
    services->local.reportScore(4321, "lb_city", nullptr);
    services->local.reportScore(77, "lb_desert", nullptr);
    Settings::setString(keys::kScoreCity, "10");
    Settings::setString(keys::kScoreHighway, "55");
    signIn();
    // Each board answers through a callback of its own, so a few more frames pass before the keys
    // are read.
    t.frames(2);
    EXPECT_EQ(Settings::getString(keys::kScoreCity), "4321");
    EXPECT_EQ(Settings::getString(keys::kScoreDesert), "77");
    EXPECT_EQ(Settings::getString(keys::kScoreHighway), "55");  // no score on that board: unchanged
}

TEST_F(ScoreServiceTest, TheHighestThresholdReachedIsUnlockedUnderItsEnvironmentsName) {
    unlocker({1000, 2500, 5000});
    t.frames(1);
    signIn();
    struct Case {
        int score;
        const char* key;
        std::vector<std::string> asked;
    };
    // 2600 reaches 2500 but not 5000, and 1000 is not asked for as well. 5000 shows that the
    // threshold itself is enough, while 999 stays below all three and asks for nothing. WordsFound
    // belongs to no environment, so 1200 reaches 1000 but the request carries an empty name.
    const Case cases[] = {{2600, "scoreHighway", {"2500 DISTANCE HIGHWAY"}},
                          {999, "scoreHighway", {}},
                          {5000, "scoreNightBeach", {"5000 DISTANCE NIGHT BEACH"}},
                          {1200, "WordsFound", {""}}};
    for (const Case& c : cases) {
        // The record grows with each request, so it is emptied to compare those of one score
        // alone.
        services->unlocks.clear();
        // Raised directly, without a ScoreManager in the scene: the unlocker depends on the static
        // event and not on the object behind it.
        ScoreManager::ScoreUpdated.raise(c.score, c.key);
        EXPECT_EQ(services->unlocks, c.asked) << c.score << " " << c.key;
    }
    t.frames(1);
    // The request with the empty name has unlocked nothing; only the two named ones remain.
    EXPECT_EQ(services->unlockedAchievements(),
              (std::vector<std::string>{"2500 DISTANCE HIGHWAY", "5000 DISTANCE NIGHT BEACH"}));
}

TEST_F(ScoreServiceTest, AThresholdOutsideTheSixAsksForTheEmptyName) {
    // Reversed on activation, the list reads 3000, 1000, so a score of 3200 stops at 3000. No name
    // exists for that threshold, and the search does not go on to 1000.
    unlocker({1000, 3000});
    t.frames(1);
    // Has to exist before the event is raised, or the message would be gone before the capture
    // begins.
    LogCapture log;
    ScoreManager::ScoreUpdated.raise(3200, "scoreCity");
    EXPECT_EQ(services->unlocks, std::vector<std::string>{""});
    EXPECT_TRUE(log.contains(" SCORE 3200 acm.scoreToUnlock 3000"));
}

TEST_F(ScoreServiceTest, EachActivationReversesTheListAgain) {
    AchievementUnlocker* u = unlocker({1000, 2500});
    // The activation inside unlocker() has already turned the list into 2500, 1000. Switching the
    // object off and on turns it once more, and 2600 then stops at the first entry it reaches.
    u->gameObject().setActive(false);
    u->gameObject().setActive(true);  // back in ascending order: the first reached entry is 1000
    ScoreManager::ScoreUpdated.raise(2600, "scoreHighway");
    EXPECT_EQ(services->unlocks, std::vector<std::string>{"1000 DISTANCE HIGHWAY"});
}

TEST(AchievementNames, SixThresholdsTimesEightEnvironments) {
    // A name needs both parts, a known threshold and a key with an environment. 3000 fails on the
    // first and WordsFound on the second, and either one alone makes the whole name empty.
    const std::tuple<int, const char*, const char*> cases[] = {
        {1000, "scoreHighway", "1000 DISTANCE HIGHWAY"},
        {50000, "scoreVillage", "50000 DISTANCE VILLAGE"},
        {2500, "scoreDayBeach", "2500 DISTANCE DAY BEACH"},
        {10000, "scoreDock", "10000 DISTANCE DOCK"},
        {3000, "scoreCity", ""},
        {1000, "WordsFound", ""}};
    for (auto [threshold, key, name] : cases)
        EXPECT_EQ(AchievementUnlocker::GetNameOfAchievemnt(threshold, key), name)
            << threshold << " " << key;
}
