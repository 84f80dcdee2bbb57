#pragma once
// The advertising mediation front: initialise, then banner, interstitial and rewarded video
// with callbacks. Callbacks arrive between frames. Requests before initialise() show nothing
// (logged). Served by the shared ads provider (Ads.h).

#include <functional>
#include <string>

#include "services/AdsProvider.h"

namespace nitro {

enum class BannerType { Banner, SmartBanner };

class AdMediation {
  public:
    // Loads the mediation's settings (the house ad) and makes requests possible. Repeated
    // calls do nothing.
    static void initialize();
    static bool isInitialized();

    static void showBanner(BannerPosition position, BannerType type);
    static void hideBanner();
    static bool isInterstitialAvailable();
    // closed(advertiser) once the player closed it; nothing when none was shown.
    static void showInterstitial(std::function<void(const std::string& advertiser)> closed);
    static bool isRewardedVideoAvailable();
    // done(completed, advertiser) when the video is over.
    static void showRewardedVideo(
        std::function<void(bool completed, const std::string& advertiser)> done);

    // The mediation's on-screen diagnostic writer: on this machine, the log.
    static void screenWrite(const std::string& text);

    static void reset();
};

}  // namespace nitro
