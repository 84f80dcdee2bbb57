#pragma once
// Advertisements on this machine: the game's house ad (HouseAd.h) drawn by the engine over the
// game: a banner strip, full-screen interstitials and rewarded videos (FullScreenAd.h). It
// logs one line for everything it shows and how each ad ended:
//
//   ads: banner (top)                  ads: banner hidden
//   ads: interstitial                  ads: interstitial closed
//   ads: rewarded video                ads: rewarded video completed | closed early
//   ads: no interstitial ready         ads: no rewarded video ready
//
// Readiness can be switched off (setReady(false)); offline (Connectivity) nothing is ready.
// One full-screen ad shows at a time: an interstitial asked for while another ad is up waits
// for it and follows it; a rewarded video asked for while one is up is refused, so one press
// never plays two videos.

#include <deque>
#include <memory>

#include "scene/Ref.h"
#include "services/AdsProvider.h"
#include "services/HouseAd.h"

namespace nitro {

class GameObject;
class FullScreenAd;

class LocalAds final : public AdsProvider, public std::enable_shared_from_this<LocalAds> {
  public:
    explicit LocalAds(HouseAd ad = {});

    void showBanner(BannerPosition position) override;
    void hideBanner() override;
    bool bannerShowing() const override;
    bool interstitialReady() const override;
    bool showInterstitial(std::function<void(const std::string&)> closed) override;
    bool rewardedReady() const override;
    bool showRewarded(std::function<void(bool, const std::string&)> done) override;

    void setReady(bool ready) { ready_ = ready; }
    bool ready() const;
    // The full-screen ad on the screen now, or null.
    FullScreenAd* showing() const;
    size_t waiting() const { return waiting_.size(); }
    const HouseAd& houseAd() const { return ad_; }

  private:
    bool openInterstitial(std::function<void(const std::string&)> closed);
    void next();

    HouseAd ad_;
    bool ready_ = true;
    Ref<GameObject> banner_;
    BannerPosition bannerAt_ = BannerPosition::Top;
    Ref<FullScreenAd> showing_;
    std::deque<std::function<void(const std::string&)>> waiting_;
};

}  // namespace nitro
