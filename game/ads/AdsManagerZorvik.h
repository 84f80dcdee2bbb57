#pragma once
// The game's own glue over the ads mediation (AdMediation): initialises it and shows the banner
// at the top when its scene starts, shows an interstitial at every run end, and rewarded videos
// whose completion grants 50 coins or continues the lost run, as `_isRewardToEarnCoins` says
// at the time. `instance` is the first manager created; a manager of a later scene takes over
// once that one's object is gone.

#include <string>

#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

template <class T>
class Describe;

class AdsManagerZorvik : public Behaviour {
  public:
    static inline Ref<AdsManagerZorvik> instance;
    static void resetStatics() { instance = nullptr; }

    // What a completed rewarded video grants: 50 coins (true) or the lost run's continue.
    bool _isRewardToEarnCoins = false;

    static void describe(Describe<AdsManagerZorvik>& d);

    void awake() override;
    void start() override;

    void ShowBannerAd();
    void ShowInterstitialAd();
    void ShowRewardedAds();
    void ShowRewardedAds(bool a_isRewardToEarnCoins);
    void InterstitialClosed(const std::string& advertiser);
    void CompleteMethod(bool completed, const std::string& advertiser);

  private:
    void requestRewarded();
};

}  // namespace nitro
