// The daily gift's clock: the next gift's moment in the stored timestamp form (a known local
// date-time to its known text and back), a gift at once on a fresh install, none again until
// the interval has passed, and a stored value that is no timestamp read as now with a warning.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "core/Log.h"
#include "game/services/TemplateKeys.h"
#include "game/template/DailyRewardController.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "settings/Settings.h"
#include "support/GameTestEngine.h"

using namespace nitro;
using Tolvo::DailyRewardController;
using Tolvo::DateTime;

namespace {

// Runs with the machine's time zone set to `zone`, then puts the old one back.
class InZone {
  public:
    explicit InZone(const char* zone) {
        if (const char* tz = std::getenv("TZ")) old_ = tz, had_ = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~InZone() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::string old_;
    bool had_ = false;
};

// A local wall-clock time of the current zone as a moment.
DateTime local(int y, int mo, int d, int h, int mi, int s) {
    std::tm parts{};
    parts.tm_year = y - 1900;
    parts.tm_mon = mo - 1;
    parts.tm_mday = d;
    parts.tm_hour = h;
    parts.tm_min = mi;
    parts.tm_sec = s;
    parts.tm_isdst = -1;
    std::time_t t = std::mktime(&parts);
    return std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::system_clock::from_time_t(t));
}

struct Clock {
    DateTime now;
    Clock() {
        DailyRewardController::setClock([this] { return now; });
    }
    ~Clock() { DailyRewardController::setClock(nullptr); }
};

DailyRewardController& controller(test::GameTestEngine& t) {
    auto* d = t.scene().createObject("Daily")->addComponent<DailyRewardController>();
    t.frames(1);
    return *d;
}

}  // namespace

TEST(DailyReward, AKnownLocalTimeIsStoredAsItsKnownTextAndReadBack) {
    InZone berlin("Europe/Berlin");
    test::GameTestEngine t;
    DailyRewardController& d = controller(t);
    // 10:30:15 on 1 June 2024 in Berlin (summer time, UTC+2) is 08:30:15 UTC:
    // 638528274150000000 ticks since 0001-01-01, with bit 63 set for a local time.
    const DateTime when = local(2024, 6, 1, 10, 30, 15);
    d.StoreNextRewardTime(when);
    EXPECT_EQ(Settings::getString(DailyRewardController::NextRewardTimePPK),
              "-8584843762704775808");
    EXPECT_EQ(d.GetNextRewardTime(), when);
    std::time_t back = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::seconds>(d.GetNextRewardTime()));
    std::tm parts{};
    localtime_r(&back, &parts);
    EXPECT_EQ(parts.tm_hour, 10);
    EXPECT_EQ(parts.tm_min, 30);
    EXPECT_EQ(parts.tm_sec, 15);
}

TEST(DailyReward, AGiftWaitsOnAFreshInstallAndThenEverySixHours) {
    InZone zone("Europe/Berlin");
    test::GameTestEngine t;
    Clock clock;
    clock.now = local(2024, 3, 4, 10, 0, 0);
    DailyRewardController& d = controller(t);
    EXPECT_TRUE(d.CanRewardNow()) << "no stored time: now";
    d.ResetNextRewardTime();  // a gift taken at 10:00
    for (auto [h, m, can] : {std::tuple{10, 1, false}, {15, 59, false}, {16, 0, true}}) {
        clock.now = local(2024, 3, 4, h, m, 0);
        EXPECT_EQ(d.CanRewardNow(), can) << h << ":" << m;
    }
    clock.now = local(2024, 3, 4, 12, 0, 0);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::minutes>(d.TimeUntilReward()).count(), 240);
}

TEST(DailyReward, AFreshInstallHasItsGiftAlsoWhileTheClockMoves) {
    test::GameTestEngine t;
    // A clock that has moved on every time it is read, as a real one may between two reads.
    Tolvo::DateTime tick = Tolvo::nowTime();
    DailyRewardController::setClock([&] { return tick += std::chrono::microseconds(1); });
    DailyRewardController& d = controller(t);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(d.CanRewardNow());
    EXPECT_EQ(d.TimeUntilReward().count(), 0);
    DailyRewardController::setClock(nullptr);
}

TEST(DailyReward, AStoredTimeThatIsNoTimestampReadsAsNowWithAWarning) {
    test::GameTestEngine t;
    Clock clock;
    clock.now = Tolvo::nowTime();
    DailyRewardController& d = controller(t);
    LogCapture log;
    for (const char* text : {"tomorrow", "12:00", "99999999999999999999999"}) {
        Settings::setString(keys::kTolvoNextDailyRewardTime, text);
        EXPECT_EQ(d.GetNextRewardTime(), clock.now) << text;
        EXPECT_TRUE(d.CanRewardNow()) << text;
    }
    EXPECT_TRUE(log.contains("warning: the timestamp \"TOLVO_NEXT_DAILY_REWARD_TIME\""));
}

TEST(DailyReward, GiftsAreDrawnFromTheRangeBothEndsIncluded) {
    test::GameTestEngine t;
    DailyRewardController& d = controller(t);
    d.minRewardValue = 20;
    d.maxRewardValue = 22;
    bool seen[3] = {};
    for (int i = 0; i < 200; ++i) {
        int r = d.GetRandomReward();
        ASSERT_GE(r, 20);
        ASSERT_LE(r, 22);
        seen[r - 20] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}
