/*
 * Forwards each advertising call to the shared Ads provider and turns the callbacks of the ads
 * shown here into two argument-free events. The events live in one static State, so subscriptions
 * last across calls until reset clears them.
 */
#include "services/MobileAds.h"

#include "services/Ads.h"

namespace nitro {

namespace {
struct State {
    Event<> interstitialCompleted;
    Event<> rewardedCompleted;
};
// Built on first use, which avoids depending on the initialisation order of other static objects.
State& state() {
    static State s;
    return s;
}
}  // namespace

void MobileAds::showBannerAd(BannerPosition position) { Ads::provider().showBanner(position); }
void MobileAds::hideBannerAd() { Ads::provider().hideBanner(); }
bool MobileAds::isInterstitialAdReady() { return Ads::provider().interstitialReady(); }

void MobileAds::showInterstitialAd() {
    Ads::provider().showInterstitial(
        [](const std::string&) { state().interstitialCompleted.raise(); });
}

bool MobileAds::isRewardedAdReady() { return Ads::provider().rewardedReady(); }

void MobileAds::showRewardedAd() {
    // The advertiser name is dropped, and an unfinished video is filtered out here, so subscribers
    // can grant the reward without checking further.
    Ads::provider().showRewarded([](bool completed, const std::string&) {
        if (completed) state().rewardedCompleted.raise();
    });
}

Event<>& MobileAds::interstitialAdCompleted() { return state().interstitialCompleted; }
Event<>& MobileAds::rewardedAdCompleted() { return state().rewardedCompleted; }

void MobileAds::reset() {
    state().interstitialCompleted.clear();
    state().rewardedCompleted.clear();
}

}  // namespace nitro
