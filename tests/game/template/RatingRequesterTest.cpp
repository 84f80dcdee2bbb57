// Rating requests: the stored timestamp form, the game-based and time-based rules, over the
// review prompt's scripted twin.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "core/Log.h"
#include "game/RacerRig.h"
#include "game/core/GamePlayController.h"
#include "game/services/StoredTime.h"
#include "game/services/TemplateKeys.h"
#include "game/services/Utilities.h"
#include "game/template/RatingRequester.h"
#include "services/ScriptedStoreReview.h"
#include "services/StoreReview.h"
#include "settings/Settings.h"

using namespace nitro;
using namespace nitro::test;
using Tolvo::DateTime;
using Tolvo::RatingRequester;
using Tolvo::Utilities;

namespace {

// The calendar date is taken as UTC through sys_days, so the result does not depend on the
// machine's time zone.
DateTime utc(int y, unsigned m, unsigned d, int h = 0) {
    using namespace std::chrono;
    return time_point_cast<microseconds>(sys_days{year{y} / month{m} / day{d}} + hours{h});
}

// Counts back in steps of 24 hours. The clock can only have moved on when the code under test
// reads it, so daysAgo(7) already satisfies a limit of seven whole days.
DateTime daysAgo(int days) { return Tolvo::nowTime() - std::chrono::hours(24 * days); }

}  // namespace

TEST(StoredTime, AKnownMomentHasItsKnownTextAndBack) {
    QuietLog quiet;
    GameTestEngine t;
    // 2024-01-01 00:00 UTC is 638396640000000000 ticks; a local time carries bit 63.
    const DateTime newYear = utc(2024, 1, 1);
    // Bit 63 is the sign bit, so a local time comes out negative: 638396640000000000 -
    // 9223372036854775808 = -8584975396854775808.
    EXPECT_EQ(Tolvo::toBinary(newYear), -8584975396854775808LL);
    Utilities::StoreTime("when", newYear);
    EXPECT_EQ(Settings::getString("when"), "-8584975396854775808");
    EXPECT_EQ(Utilities::GetTime("when", Tolvo::kEpoch), newYear);
    // The same moment written as universal time (bit 62) reads the same.
    EXPECT_EQ(Tolvo::fromBinary(638396640000000000LL | (1LL << 62)), newYear);
    // Absent, empty or not a timestamp: the default (the last with a warning).
    LogCapture log;
    // "12x" starts with digits but must be refused as a whole; reading just its leading number
    // would give a wrong moment instead of the default.
    for (const char* text : {"", "soon", "12x"}) {
        Settings::setString("when", text);
        EXPECT_EQ(Utilities::GetTime("when", Tolvo::kEpoch), Tolvo::kEpoch) << text;
    }
    EXPECT_EQ(Utilities::GetTime("never", newYear), newYear);
    EXPECT_TRUE(log.contains("\"when\" is not a stored time"));
    // The gap is 2 days and 23 hours; the part of a day is dropped, not rounded up.
    EXPECT_EQ(Tolvo::wholeDaysBetween(utc(2024, 1, 1), utc(2024, 1, 3, 23)), 2);
}

namespace {

class RatingRequesterTest : public ::testing::Test {
  protected:
    // The scripted review is installed before a test creates its requester. The fixture shares
    // ownership of it, so the tests can read its counters and switch its answer later.
    void SetUp() override {
        review = std::make_shared<ScriptedStoreReview>();
        StoreReview::setProvider(review);
    }
    // The meaning of a and b follows the mode: the wait after install and the wait between
    // requests, in games or in days. They are set before the frame runs, so the component never
    // goes through a frame with its default limits.
    RatingRequester& requester(RatingRequester::RequestMode mode, int a, int b) {
        auto* r = t.scene().createObject("Rating")->addComponent<RatingRequester>();
        r->requestMode = mode;
        if (mode == RatingRequester::RequestMode::GameBased) {
            r->gamesPlayedAfterInstall = a;
            r->gamesPlayedBetweenRequests = b;
        } else {
            r->daysAfterInstall = a;
            r->daysBetweenRequests = b;
        }
        t.frames(1);
        return *r;
    }
    // One game: into Playing, then the run's end as the run controller makes it.
    void game(bool playing = true) {
        if (playing) GamePlayController::setGameState(GameState::Playing);
        // Passing through Prepare makes the GameOver below a real change of state even when the
        // previous game also ended in GameOver and Playing is left out.
        GamePlayController::setGameState(GameState::Prepare);
        GamePlayController::setGameState(GameState::GameOver);
        // Callers look at the prompt counter right after this returns, so the time needed for a
        // request has to pass in here.
        t.seconds(3.1f);
    }

    QuietLog quiet;
    GameTestEngine t;
    std::shared_ptr<ScriptedStoreReview> review;
};

}  // namespace

TEST_F(RatingRequesterTest, GameBasedAskAfterTheThirdGameThenEveryFifth) {
    requester(RatingRequester::RequestMode::GameBased, 3, 5);
    std::vector<int> askedAt;
    for (int g = 1; g <= 13; ++g) {
        int before = review->prompts;
        game();
        if (review->prompts > before) askedAt.push_back(g);
    }
    // The first request comes at game 3, and the next ones count from the last request: 3 + 5 = 8
    // and 8 + 5 = 13. Game 13 asks as well, which is why both stored counters below end at 13.
    EXPECT_EQ(askedAt, (std::vector<int>{3, 8, 13}));
    EXPECT_EQ(Settings::getInt(keys::kTolvoLastRequestGamesPlayed), 13);
    EXPECT_EQ(Settings::getInt(keys::kTolvoGamesPlayed), 13);
}

// The played games are counted through the Playing state. Without it the stored count stays 0,
// which is below a limit of 1 but meets a limit of 0.
TEST_F(RatingRequesterTest, TheRacerNeverSetsPlayingSoOnlyZeroThresholdsEverAsk) {
    LogCapture log;
    RatingRequester& r = requester(RatingRequester::RequestMode::GameBased, 1, 0);
    game(false);
    EXPECT_EQ(review->prompts, 0);
    EXPECT_EQ(Settings::getInt(keys::kTolvoGamesPlayed), 0);
    EXPECT_TRUE(log.contains(" GameOver() RatingRequester "));
    r.gamesPlayedAfterInstall = 0;
    game(false);
    game(false);
    EXPECT_EQ(review->prompts, 2);
    // The store may still decline: then nothing is asked.
    review->allow = false;
    game(false);
    // The sum is still the 2 from before, so the refused game moved neither counter.
    EXPECT_EQ(review->prompts + review->declined, 2);
}

TEST_F(RatingRequesterTest, TimeBasedCountsWholeDaysSinceInstallAndSinceTheLastRequest) {
    // The install moment is stored before the requester exists, because a requester that finds
    // none writes the current time.
    Utilities::StoreTime(keys::kTolvoInstallTimestamp, daysAgo(1));
    RatingRequester& r = requester(RatingRequester::RequestMode::TimeBased, 2, 7);
    EXPECT_FALSE(r.CanRequestNow());  // one day after install
    Utilities::StoreTime(keys::kTolvoInstallTimestamp, daysAgo(10));
    // No request yet: the last one counts as 1970.
    EXPECT_TRUE(r.CanRequestNow());
    // Asking stores the moment of the request, so the days since the last one drop to 0, below the
    // limit of 7. Setting that moment back by exactly 7 days is enough to allow the next request.
    game(false);
    EXPECT_EQ(review->prompts, 1);
    EXPECT_FALSE(r.CanRequestNow());
    Utilities::StoreTime(keys::kTolvoLastRequestTime, daysAgo(7));
    EXPECT_TRUE(r.CanRequestNow());
}

TEST_F(RatingRequesterTest, TheInstallMomentIsWrittenOnceAndNeverChanged) {
    EXPECT_FALSE(Settings::hasKey(keys::kTolvoInstallTimestamp));
    requester(RatingRequester::RequestMode::TimeBased, 0, 0);
    const std::string first = Settings::getString(keys::kTolvoInstallTimestamp);
    ASSERT_FALSE(first.empty());
    // Less than one whole day either way counts as now, so the time that passes between writing
    // and reading does not matter.
    EXPECT_LT(
        std::abs(Tolvo::wholeDaysBetween(
            Utilities::GetTime(keys::kTolvoInstallTimestamp, Tolvo::kEpoch), Tolvo::nowTime())),
        1);
    // A later copy goes; the first keeps what it wrote.
    auto* copy = t.scene().createObject("Copy")->addComponent<RatingRequester>();
    t.frames(2);
    // The copy is compared by address and not read, since the object may already be destroyed.
    EXPECT_NE(RatingRequester::Instance(), copy);
    EXPECT_EQ(Settings::getString(keys::kTolvoInstallTimestamp), first);
}
