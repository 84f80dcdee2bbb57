/*
 * Derives the daily gift's state from one stored timestamp and a replaceable clock. CanRewardNow
 * asks TimeUntilReward, which compares the stored moment with the present; nothing counts down in
 * between. Taking a gift is left to the caller: GetRandomReward only draws a value, and the gift
 * stays due until ResetNextRewardTime stores a later moment.
 */
#include "game/template/DailyRewardController.h"

#include <algorithm>

#include "core/Random.h"
#include "game/services/SingleInstance.h"
#include "game/services/Utilities.h"
#include "scene/Describe.h"

namespace Tolvo {

using namespace nitro;

void DailyRewardController::describe(Describe<DailyRewardController>& d) {
    d.field("disable", &DailyRewardController::disable)
        .field("rewardIntervalHours", &DailyRewardController::rewardIntervalHours)
        .range(0)
        .field("rewardIntervalMinutes", &DailyRewardController::rewardIntervalMinutes)
        .range(0)
        .field("rewardIntervalSeconds", &DailyRewardController::rewardIntervalSeconds)
        .range(0)
        .field("minRewardValue", &DailyRewardController::minRewardValue)
        .range(0)
        .field("maxRewardValue", &DailyRewardController::maxRewardValue)
        .range(0)
        .method("ResetNextRewardTime", &DailyRewardController::ResetNextRewardTime);
}

void DailyRewardController::resetStatics() {
    instance_ = nullptr;
    // An empty function sends now() back to the system clock.
    clock_ = nullptr;
}

void DailyRewardController::setClock(std::function<DateTime()> clock) { clock_ = std::move(clock); }

DateTime DailyRewardController::now() { return clock_ ? clock_() : nowTime(); }

void DailyRewardController::awake() { keepFirstInstance(instance_, *this); }

DateTime DailyRewardController::GetNextRewardTime() const {
    // Absent, empty or not a timestamp: now (GetTime warns about the last).
    return Utilities::GetTime(NextRewardTimePPK, now());
}

std::chrono::microseconds DailyRewardController::TimeUntilReward() const {
    // One reading of the clock for both sides: with two, a gift stored as "now" (none stored
    // yet) could lie a few microseconds in the future.
    const DateTime n = now();
    // The same n is the fallback, so with nothing stored the difference is exactly zero and the
    // gift counts as due.
    return Utilities::GetTime(NextRewardTimePPK, n) - n;
}

bool DailyRewardController::CanRewardNow() const {
    return TimeUntilReward() <= std::chrono::microseconds::zero();
}

int DailyRewardController::GetRandomReward() const {
    // Limits entered in the wrong order are swapped here. The upper bound of the draw is
    // exclusive, hence the + 1: 20 and 50 become range(20, 51), which yields 20 to 50.
    int lo = std::min(minRewardValue, maxRewardValue),
        hi = std::max(minRewardValue, maxRewardValue);
    return Random::range(lo, hi + 1);
}

void DailyRewardController::ResetNextRewardTime() {
    using namespace std::chrono;
    // Counts from the moment of the call, not from when the gift fell due: with 6 hours, a gift
    // due at 9:00 but taken at 15:00 is followed by one at 21:00.
    StoreNextRewardTime(now() + hours(rewardIntervalHours) + minutes(rewardIntervalMinutes) +
                        seconds(rewardIntervalSeconds));
}

void DailyRewardController::StoreNextRewardTime(DateTime time) {
    Utilities::StoreTime(NextRewardTimePPK, time);
}

}  // namespace Tolvo
