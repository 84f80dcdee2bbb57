#include "game/services/TemplateTypes.h"

#include "game/services/AchievementUnlocker.h"
#include "game/services/AdDisplayer.h"
#include "game/services/InAppPurchaser.h"
#include "game/services/ScoreManager.h"
#include "game/services/ScoreReporter.h"
#include "game/services/SoundManager.h"
#include "game/template/AndroidBackButtonHandler.h"
#include "game/template/AppInfo.h"
#include "game/template/RatingRequester.h"
#include "scene/Describe.h"

namespace Tolvo {

using namespace nitro;

void registerTemplateTypes() {
    auto& r = TypeRegistry::instance();
    r.add<ScoreAchievement>("ScoreAchievement");
    r.add<ScoreManager>("ScoreManager");
    r.add<ScoreReporter>("ScoreReporter");
    r.add<AchievementUnlocker>("AchievementUnlocker");
    r.addEnum<AdDisplayer::BannerAdPos>("BannerAdPos", {{"Top", 0}, {"Bottom", 1}});
    r.add<AdDisplayer>("AdDisplayer");
    r.add<CoinPack>("CoinPack");
    r.add<InAppPurchaser>("InAppPurchaser");
    r.addEnum<SoundManager::PlayingState>("PlayingState",
                                          {{"Playing", 0}, {"Paused", 1}, {"Stopped", 2}});
    r.add<Sound>("Sound");
    r.add<SoundManager>("SoundManager");
    r.add<AppInfo>("AppInfo");
    r.add<AndroidBackButtonHandler>("AndroidBackButtonHandler");
    r.addEnum<RatingRequester::RequestMode>("RequestMode", {{"GameBased", 0}, {"TimeBased", 1}});
    r.add<RatingRequester>("RatingRequester");
}

void resetTemplateStatics() {
    ScoreManager::resetStatics();
    ScoreReporter::resetStatics();
    AchievementUnlocker::resetStatics();
    AdDisplayer::resetStatics();
    InAppPurchaser::resetStatics();
    SoundManager::resetStatics();
    AppInfo::resetStatics();
    RatingRequester::resetStatics();
}

}  // namespace Tolvo
