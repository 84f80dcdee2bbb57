#pragma once
// The daily gift's clock, one per process (the first survives scene loads, a later copy
// removes itself): the moment the next gift becomes available, kept in the settings store
// under "TOLVO_NEXT_DAILY_REWARD_TIME" as a stored timestamp (StoredTime.h; absent: now, so a
// fresh install has a gift waiting), and the range a gift is drawn from.
//
// The time is written only when a gift is taken (ResetNextRewardTime). A stored value that is
// not a timestamp (an edited or damaged store) reads as now, with a warning.
//
// Time comes from a clock that tests may set (setClock); the system clock otherwise.

#include <chrono>
#include <functional>

#include "game/services/StoredTime.h"
#include "game/services/TemplateKeys.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {
template <class T>
class Describe;
}

namespace Tolvo {

class DailyRewardController : public nitro::Behaviour {
  public:
    static constexpr const char* NextRewardTimePPK = nitro::keys::kTolvoNextDailyRewardTime;

    static DailyRewardController* Instance() { return instance_.get(); }
    static void resetStatics();
    // The clock every controller reads; an empty function restores the system clock.
    static void setClock(std::function<DateTime()> clock);
    static DateTime now();

    bool disable = false;
    int rewardIntervalHours = 6;
    int rewardIntervalMinutes = 0;
    int rewardIntervalSeconds = 0;
    int minRewardValue = 20;
    int maxRewardValue = 50;

    static void describe(nitro::Describe<DailyRewardController>& d);

    DateTime NextRewardTime() const { return GetNextRewardTime(); }
    DateTime GetNextRewardTime() const;
    // Until the next gift; zero or negative once one is due.
    std::chrono::microseconds TimeUntilReward() const;
    bool CanRewardNow() const;
    // A whole number from minRewardValue to maxRewardValue, both included.
    int GetRandomReward() const;
    // The next gift comes one interval from now.
    void ResetNextRewardTime();
    // Writes `time` and flushes the store.
    void StoreNextRewardTime(DateTime time);

    void awake() override;

  private:
    static inline nitro::Ref<DailyRewardController> instance_;
    static inline std::function<DateTime()> clock_;
};

}  // namespace Tolvo
