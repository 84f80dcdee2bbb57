#pragma once
// The ads provider's scripted twin for tests: it shows nothing, remembers what was asked, and
// ends ads when the test says so (the callbacks follow between frames, as the real ones do).
// Like the local provider it shows one full-screen ad at a time and refuses a rewarded video
// while one is up.

#include <functional>
#include <optional>
#include <string>

#include "services/AdsProvider.h"

namespace nitro {

class ScriptedAds final : public AdsProvider {
  public:
    bool ready = true;
    std::optional<BannerPosition> banner;
    int bannerRequests = 0, interstitialsShown = 0, rewardedShown = 0, refused = 0;

    void showBanner(BannerPosition position) override;
    void hideBanner() override { banner.reset(); }
    bool bannerShowing() const override { return banner.has_value(); }
    bool interstitialReady() const override { return ready; }
    bool showInterstitial(std::function<void(const std::string&)> closed) override;
    bool rewardedReady() const override { return ready; }
    bool showRewarded(std::function<void(bool, const std::string&)> done) override;

    bool interstitialOpen() const { return bool(closed_); }
    bool rewardedOpen() const { return bool(done_); }
    // The player closes the interstitial / the video ends (watched to the end or not).
    void closeInterstitial();
    void finishRewarded(bool completed);

    static constexpr const char* kAdvertiser = "Scripted";

  private:
    std::function<void(const std::string&)> closed_;
    std::function<void(bool, const std::string&)> done_;
};

}  // namespace nitro
