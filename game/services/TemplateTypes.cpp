/*
 * Adds the template library's behaviours, records and enums to the type registry under text names,
 * and puts its shared state back to the start. The two functions are independent of each other. A
 * new class of the library needs a line in the first, and one in the second as well if it keeps
 * statics.
 */
#include "game/services/TemplateTypes.h"

#include "game/services/AchievementUnlocker.h"
#include "game/services/AdDisplayer.h"
#include "game/services/InAppPurchaser.h"
#include "game/services/ScoreManager.h"
#include "game/services/ScoreReporter.h"
#include "game/services/SoundManager.h"
#include "game/template/AndroidBackButtonHandler.h"
#include "game/template/AppInfo.h"
#include "game/template/Character.h"
#include "game/template/CharacterManager.h"
#include "game/template/CoinController.h"
#include "game/template/CoinManager.h"
#include "game/template/DailyRewardController.h"
#include "game/template/RatingRequester.h"
#include "game/template/RewardUIController.h"
#include "game/template/ScreenshotSharer.h"
#include "game/template/ShareUIController.h"
#include "scene/Describe.h"

namespace Tolvo {

using namespace nitro;

void registerTemplateTypes() {
    auto& r = TypeRegistry::instance();
    r.add<ScoreAchievement>("ScoreAchievement");
    r.add<ScoreManager>("ScoreManager");
    r.add<ScoreReporter>("ScoreReporter");
    r.add<AchievementUnlocker>("AchievementUnlocker");
    // Each pair ties a name to an enumerator's number, so renumbering an enum means changing its
    // pairs here too.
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
    r.add<CoinManager>("CoinManager");
    r.add<CharacterManager>("CharacterManager");
    r.add<Character>("Character");
    r.add<CoinController>("CoinController");
    r.add<DailyRewardController>("DailyRewardController");
    r.add<RewardUIController>("RewardUIController");
    r.addEnum<SharedImageType>("SharedImageType", {{"PNG", 0}, {"GIF", 1}, {"Both", 2}});
    r.add<ScreenshotSharer>("ScreenshotSharer");
    r.addEnum<ScaleMode>("ScaleMode", {{"AutoHeight", 0}, {"AutoWidth", 1}});
    // These numbers are not interchangeable with those of SharedImageType: GIF is 0 here but 1
    // there, and PNG is 1 here but 0 there.
    r.addEnum<ImageFormat>("ImageFormat", {{"GIF", 0}, {"PNG", 1}});
    r.add<ShareUIController>("ShareUIController");
}

// This undoes more than the instance references: CoinManager also drops the subscribers of
// CoinsUpdated, and CharacterManager restores its settings key. Whatever outlives the call must
// subscribe again. Character and CoinController hold no statics, so they have no line here.
void resetTemplateStatics() {
    ScoreManager::resetStatics();
    ScoreReporter::resetStatics();
    AchievementUnlocker::resetStatics();
    AdDisplayer::resetStatics();
    InAppPurchaser::resetStatics();
    SoundManager::resetStatics();
    AppInfo::resetStatics();
    RatingRequester::resetStatics();
    CoinManager::resetStatics();
    CharacterManager::resetStatics();
    DailyRewardController::resetStatics();
    ScreenshotSharer::resetStatics();
}

}  // namespace Tolvo
