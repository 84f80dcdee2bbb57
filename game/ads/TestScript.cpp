/*
 * Forwards button presses to the services behind them: the purchaser, the coin balance, sharing,
 * the app's links, the game-services screens and the two ad layers. The object holds no state
 * beyond the two share strings. Helpers that live in the scene are looked up at each press, and a
 * missing purchaser, app info or ad layer ends in a logged warning instead of a call.
 */
#include "game/ads/TestScript.h"

#include "core/Log.h"
#include "game/ads/AdsManagerZorvik.h"
#include "game/core/SettingsKeys.h"
#include "game/services/AdDisplayer.h"
#include "game/services/CoinBalance.h"
#include "game/services/InAppPurchaser.h"
#include "game/services/Utilities.h"
#include "game/template/AppInfo.h"
#include "scene/Describe.h"
#include "services/Application.h"
#include "services/GameServices.h"
#include "services/Sharing.h"
#include "settings/Settings.h"

namespace nitro {

// Scene data refers to fields and methods by these strings, so changing one breaks the data that
// uses it, whatever the C++ member is called.
void TestScript::describe(Describe<TestScript>& d) {
    d.field("sampleText", &TestScript::sampleText)
        .field("sampleURL", &TestScript::sampleURL)
        .method("Purchased2K", &TestScript::Purchased2K)
        .method("Purchased10K", &TestScript::Purchased10K)
        .method("Purchased50K", &TestScript::Purchased50K)
        .method("Purchased100K", &TestScript::Purchased100K)
        .method("Purchased200K", &TestScript::Purchased200K)
        .method("Purchased300K", &TestScript::Purchased300K)
        .method("Purchased500K", &TestScript::Purchased500K)
        .method("ShareText", &TestScript::ShareText)
        .method("ShareURL", &TestScript::ShareURL)
        .method("OpenFbURL", &TestScript::OpenFbURL)
        .method("MoreGames", &TestScript::MoreGames)
        .method("ShowLeaderaBoard", &TestScript::ShowLeaderaBoard)
        .method("ShowAchievement", &TestScript::ShowAchievement)
        .method("ShowRewardedAdToEarnCoins", &TestScript::ShowRewardedAdToEarnCoins)
        .method("ShowRewardedAdToRecoverLostGame", &TestScript::ShowRewardedAdToRecoverLostGame);
}

int TestScript::coins() {
    return Settings::hasKey(keys::kTotalCoins) ? Settings::getInt(keys::kTotalCoins, 0) : 0;
}

// Hands the product id to the purchaser and credits nothing itself. Without a purchaser the press
// has no effect but the warning.
void TestScript::purchase(const char* product) {
    if (Tolvo::InAppPurchaser* p = Tolvo::InAppPurchaser::Instance())
        p->Purchase(product);
    else
        Log::warning(std::string("no store purchaser for ") + product);
}

// The ids must match the ones the purchaser knows, as they are passed on unchanged.
void TestScript::Purchased2K() { purchase("COINS 2000"); }
void TestScript::Purchased10K() { purchase("COINS 10000"); }
void TestScript::Purchased50K() { purchase("COINS 50000"); }
// From here up, the packs add their coins straight to the balance without going through the
// purchaser.
void TestScript::Purchased100K() { Tolvo::creditTotalCoins(100000); }
void TestScript::Purchased200K() { Tolvo::creditTotalCoins(200000); }
void TestScript::Purchased300K() { Tolvo::creditTotalCoins(300000); }
void TestScript::Purchased500K() { Tolvo::creditTotalCoins(500000); }

// The shared text and link are data fields, so a scene can replace the defaults; the second
// argument is fixed here.
void TestScript::ShareText() { Sharing::shareText(sampleText, "Play This Game"); }
void TestScript::ShareURL() { Sharing::shareUrl(sampleURL, "Play This Game"); }

// The address comes from the scene's AppInfo at the time of the press.
void TestScript::OpenFbURL() {
    if (Tolvo::AppInfo* info = Tolvo::AppInfo::Instance())
        Application::openUrl(info->FACEBOOK_LINK);
    else
        Log::warning("facebook page: no app info in this scene");
}

void TestScript::MoreGames() { Tolvo::Utilities::ShowMoreGames(); }
void TestScript::ShowLeaderaBoard() { GameServices::showLeaderboardUI(); }
void TestScript::ShowAchievement() { GameServices::showAchievementsUI(); }

void TestScript::ShowRewardedAdToEarnCoins() { askBothLayers(true); }
void TestScript::ShowRewardedAdToRecoverLostGame() { askBothLayers(false); }

// Both ad layers are asked for the same kind of reward, coins or the continued run, as forCoins
// says.
void TestScript::askBothLayers(bool forCoins) {
    Tolvo::AdDisplayer* templateLayer = Tolvo::AdDisplayer::Instance();
    AdsManagerZorvik* mediation = AdsManagerZorvik::instance.get();
    // Both layers are checked before either is asked, so a scene with one of them missing plays no
    // video at all.
    if (!templateLayer || !mediation) {
        Log::warning("rewarded video: both ad layers must be in the scene");
        return;
    }
    if (forCoins)
        templateLayer->ShowRewardedAdToEarnCoins();
    else
        templateLayer->ShowRewardedAdToRecoverLostGame();
    // This call also stores forCoins in the mediation manager, where it stays as the reward kind
    // for later completions.
    mediation->ShowRewardedAds(forCoins);
}

}  // namespace nitro
