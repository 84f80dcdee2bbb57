#pragma once
// The mobile-services package's advertising front: banner at the default placement,
// interstitial and rewarded video at the default placement, readiness questions, and
// notifications when an ad it showed is over. Served by the shared ads provider (Ads.h).
//
// rewardedAdCompleted is raised (between frames) only for videos this front showed and that
// were watched to the end; a video closed early raises nothing.

#include "core/Event.h"
#include "services/AdsProvider.h"

namespace nitro {

class MobileAds {
  public:
    static void showBannerAd(BannerPosition position);
    static void hideBannerAd();
    static bool isInterstitialAdReady();
    static void showInterstitialAd();
    static bool isRewardedAdReady();
    static void showRewardedAd();

    static Event<>& interstitialAdCompleted();
    static Event<>& rewardedAdCompleted();

    // Drops the subscribers (tests).
    static void reset();
};

}  // namespace nitro
