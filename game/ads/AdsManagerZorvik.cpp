/*
 * Passes ad requests to AdMediation and turns their results into screen messages, coins or a
 * continued run. start initialises the mediation before it asks for the first banner. Interstitial
 * and rewarded requests return at once; their callbacks go through answering to find a living
 * manager, which then handles the result.
 */
#include "game/ads/AdsManagerZorvik.h"

#include "core/Log.h"
#include "core/Text.h"
#include "game/core/GamePlayController.h"
#include "game/hud/UIControl.h"
#include "game/services/CoinBalance.h"
#include "scene/Describe.h"
#include "services/AdMediation.h"

namespace nitro {

// ShowRewardedAds is overloaded, so the cast picks the bool form for registration.
void AdsManagerZorvik::describe(Describe<AdsManagerZorvik>& d) {
    d.method("ShowBannerAd", &AdsManagerZorvik::ShowBannerAd)
        .method("ShowInterstitialAd", &AdsManagerZorvik::ShowInterstitialAd)
        .method("ShowRewardedAds",
                static_cast<void (AdsManagerZorvik::*)(bool)>(&AdsManagerZorvik::ShowRewardedAds));
}

void AdsManagerZorvik::awake() {
    // A manager that awakes while an earlier one still lives leaves `instance` alone.
    if (!instance) instance = this;
}

void AdsManagerZorvik::start() {
    AdMediation::initialize();
    ShowBannerAd();
}

void AdsManagerZorvik::ShowBannerAd() {
    Log::info("Show Banner Ad");
    AdMediation::showBanner(BannerPosition::Top, BannerType::SmartBanner);
}

namespace {
// The callbacks come between frames; the manager that asked may be gone by then (its scene
// left), in which case the current manager answers.
AdsManagerZorvik* answering(const Ref<AdsManagerZorvik>& asker) {
    if (AdsManagerZorvik* m = asker.get()) return m;
    return AdsManagerZorvik::instance.get();
}
}  // namespace

void AdsManagerZorvik::ShowInterstitialAd() {
    Log::info("Show Interstitial Ad");
    // The callback holds a Ref instead of `this`, so it can tell that the manager is gone rather
    // than follow a dangling pointer.
    Ref<AdsManagerZorvik> self = this;
    AdMediation::showInterstitial([self](const std::string& advertiser) {
        if (AdsManagerZorvik* m = answering(self)) m->InterstitialClosed(advertiser);
    });
}

// Leaves the reward kind as the last call of the bool form, or the initial value, set it.
void AdsManagerZorvik::ShowRewardedAds() {
    Log::info("Show Rewarded Ad");
    requestRewarded();
}

void AdsManagerZorvik::ShowRewardedAds(bool a_isRewardToEarnCoins) {
    Log::info("Show Rewarded Ad");
    // CompleteMethod reads this member when the video closes; the request does not carry the
    // value. If another manager answers, that manager's own value decides.
    _isRewardToEarnCoins = a_isRewardToEarnCoins;
    Log::info("_isRewardToEarnCoins " + toText(_isRewardToEarnCoins));
    requestRewarded();
}

void AdsManagerZorvik::requestRewarded() {
    Ref<AdsManagerZorvik> self = this;
    AdMediation::showRewardedVideo([self](bool completed, const std::string& advertiser) {
        if (AdsManagerZorvik* m = answering(self)) m->CompleteMethod(completed, advertiser);
    });
}

void AdsManagerZorvik::InterstitialClosed(const std::string& advertiser) {
    AdMediation::screenWrite("Interstitial closed from: " + advertiser + " -> Resume Game ");
}

void AdsManagerZorvik::CompleteMethod(bool completed, const std::string& advertiser) {
    AdMediation::screenWrite("Closed rewarded from: " + advertiser + " -> Completed " +
                             toText(completed));
    // A video closed early still writes its message above but grants nothing.
    if (!completed) return;
    if (_isRewardToEarnCoins) {
        Tolvo::creditTotalCoins(50);
        return;
    }
    GamePlayController::RecoverLostGame();
    if (UIControl::Static) UIControl::Static->PlayAfterwatchingAds();
}

}  // namespace nitro
