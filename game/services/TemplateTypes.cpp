#include "game/services/TemplateTypes.h"

#include "game/services/AchievementUnlocker.h"
#include "game/services/ScoreManager.h"
#include "game/services/ScoreReporter.h"
#include "scene/Describe.h"

namespace Tolvo {

using namespace nitro;

void registerTemplateTypes() {
    auto& r = TypeRegistry::instance();
    r.add<ScoreAchievement>("ScoreAchievement");
    r.add<ScoreManager>("ScoreManager");
    r.add<ScoreReporter>("ScoreReporter");
    r.add<AchievementUnlocker>("AchievementUnlocker");
}

void resetTemplateStatics() {
    ScoreManager::resetStatics();
    ScoreReporter::resetStatics();
    AchievementUnlocker::resetStatics();
}

}  // namespace Tolvo
