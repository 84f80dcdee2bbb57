/*
 * Listens to the running totals that ScoreManager's keyed AddScore announces and asks GameServices
 * to unlock the matching distance achievement. The total selects one entry of the configured list,
 * and that entry's threshold together with the settings key gives the achievement name. Only the
 * object held in instance_ subscribes, so a duplicate waiting to be destroyed never handles a
 * score.
 */
#include "game/services/AchievementUnlocker.h"

#include <algorithm>

#include "core/Log.h"
#include "core/Text.h"
#include "game/services/ScoreManager.h"
#include "game/services/TemplateKeys.h"
#include "scene/Describe.h"
#include "scene/Engine.h"
#include "services/GameServices.h"

namespace Tolvo {

using namespace nitro;

void ScoreAchievement::describe(Describe<ScoreAchievement>& d) {
    d.field("achievementName", &ScoreAchievement::achievementName)
        .field("scoreToUnlock", &ScoreAchievement::scoreToUnlock);
}

void AchievementUnlocker::describe(Describe<AchievementUnlocker>& d) {
    d.field("disable", &AchievementUnlocker::disable)
        .field("achievements", &AchievementUnlocker::achievements);
}

void AchievementUnlocker::awake() {
    if (instance_ && instance_.get() != this) {
        destroy(gameObject());
        return;
    }
    instance_ = this;
    dontDestroyOnLoad(gameObject());
}

void AchievementUnlocker::onEnable() {
    // A duplicate can still be enabled before its destruction takes effect; leaving here keeps
    // subscribed_ false, which makes its onDisable a no-op.
    if (instance_.get() != this) return;
    ScoreManager::ScoreUpdated.subscribe(this, &AchievementUnlocker::onScoreUpdated);
    subscribed_ = true;
    std::reverse(achievements.begin(), achievements.end());
}

void AchievementUnlocker::onDisable() {
    if (!subscribed_) return;
    ScoreManager::ScoreUpdated.unsubscribe(this, &AchievementUnlocker::onScoreUpdated);
    subscribed_ = false;
}

std::string AchievementUnlocker::GetNameOfAchievemnt(int threshold, const std::string& key) {
    static const char* labels[8] = {"HIGHWAY", "CITY",   "DAY BEACH", "NIGHT BEACH",
                                    "DOCK",    "ISLAND", "DESERT",    "VILLAGE"};
    static const int thresholds[6] = {1000, 2500, 5000, 10000, 25000, 50000};
    if (std::find(std::begin(thresholds), std::end(thresholds), threshold) == std::end(thresholds))
        return "";
    // The position of the key in kScoreKeys picks the label, so both arrays must keep the same
    // environment order: threshold 2500 with the key at index 1 gives "2500 DISTANCE CITY".
    for (int e = 0; e < 8; ++e)
        if (key == keys::kScoreKeys[e]) return str(threshold, " DISTANCE ", labels[e]);
    return "";
}

// The key by value: the handler's signature is ScoreUpdated's.
void AchievementUnlocker::onScoreUpdated(
    int score,
    std::string key) {  // NOLINT(performance-unnecessary-value-param)
    if (disable) return;
    const ScoreAchievement* found = nullptr;
    // The first entry reached wins, so list order decides the result: in the order 5000, 2500,
    // 1000 a score of 3000 picks 2500.
    for (auto& a : achievements)
        if (a.scoreToUnlock <= score) {
            found = &a;
            break;
        }
    std::string name;
    if (found) {
        Log::info(str(" SCORE ", score, " acm.scoreToUnlock ", found->scoreToUnlock));
        name = GetNameOfAchievemnt(found->scoreToUnlock, key);
    }
    Log::info(" acmName " + name);
    // An empty name is still asked for; the provider unlocks nothing for it.
    if (found) GameServices::unlockAchievement(name);
}

}  // namespace Tolvo
