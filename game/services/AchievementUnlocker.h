#pragma once
// Unlocks the distance achievement of an environment when its score is announced.

#include <string>
#include <vector>

#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {
template <class T>
class Describe;
}

namespace Tolvo {

struct ScoreAchievement {
    std::string achievementName;  // not used by the unlocking
    int scoreToUnlock = 0;
    static void describe(nitro::Describe<ScoreAchievement>& d);
};

class AchievementUnlocker : public nitro::Behaviour {
  public:
    static AchievementUnlocker* Instance() { return instance_.get(); }
    static void resetStatics() { instance_ = nullptr; }

    bool disable = false;
    std::vector<ScoreAchievement> achievements;  // ascending thresholds

    static void describe(nitro::Describe<AchievementUnlocker>& d);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onScoreUpdated(int score, std::string key);
    // "2500 DISTANCE HIGHWAY"; "" for a threshold or key outside the table.
    static std::string GetNameOfAchievemnt(int threshold, const std::string& key);

  private:
    bool subscribed_ = false;
    static inline nitro::Ref<AchievementUnlocker> instance_;
};

}  // namespace Tolvo
