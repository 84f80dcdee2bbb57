#pragma once
// Where advertisements come from. One provider serves every ads front the games use
// (AdMediation, MobileAds). Callbacks arrive between frames (ServiceQueue).

#include <functional>
#include <string>

namespace nitro {

enum class BannerPosition { Top, Bottom };

class AdsProvider {
  public:
    virtual ~AdsProvider() = default;

    // One banner at a time: showing it again moves it.
    virtual void showBanner(BannerPosition position) = 0;
    virtual void hideBanner() = 0;
    virtual bool bannerShowing() const = 0;

    virtual bool interstitialReady() const = 0;
    // `closed(advertiser)` when the player has closed it. Returns false (and nothing comes)
    // when there is none to show.
    virtual bool showInterstitial(std::function<void(const std::string& advertiser)> closed) = 0;

    virtual bool rewardedReady() const = 0;
    // `done(completed, advertiser)` once the video is over: watched to the end, or closed
    // early (completed false). Returns false (and nothing comes) when none is shown.
    virtual bool showRewarded(
        std::function<void(bool completed, const std::string& advertiser)> done) = 0;
};

}  // namespace nitro
