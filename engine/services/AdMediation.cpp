/*
 * Puts an initialisation gate in front of the shared ads provider. The show calls go through
 * initialized(), which logs a request made too early so that it can be dropped; the availability
 * queries test the flag silently. Accepted requests go on to Ads::provider().
 */
#include "services/AdMediation.h"

#include "core/Log.h"
#include "services/Ads.h"

namespace nitro {

namespace {
bool gInitialized = false;

bool initialized(const char* what) {
    if (!gInitialized) Log::info(std::string("ads: mediation not initialised; no ") + what);
    return gInitialized;
}
}  // namespace

void AdMediation::initialize() {
    if (gInitialized) return;
    gInitialized = true;
    // Called for its side effect: a provider not made yet is made now, not at the first request.
    Ads::provider();
    Log::info("ads: mediation initialised");
}

bool AdMediation::isInitialized() { return gInitialized; }

void AdMediation::showBanner(BannerPosition position, BannerType) {
    // Smart banners take the screen's width, which is what the local banner does anyway.
    if (initialized("banner")) Ads::provider().showBanner(position);
}

void AdMediation::hideBanner() { Ads::provider().hideBanner(); }

bool AdMediation::isInterstitialAvailable() {
    return gInitialized && Ads::provider().interstitialReady();
}

void AdMediation::showInterstitial(std::function<void(const std::string&)> closed) {
    // When the request is dropped, `closed` is destroyed without being called, so game flow must
    // not wait for it.
    if (initialized("interstitial")) Ads::provider().showInterstitial(std::move(closed));
}

bool AdMediation::isRewardedVideoAvailable() {
    return gInitialized && Ads::provider().rewardedReady();
}

void AdMediation::showRewardedVideo(std::function<void(bool, const std::string&)> done) {
    if (initialized("rewarded video")) Ads::provider().showRewarded(std::move(done));
}

void AdMediation::screenWrite(const std::string& text) { Log::info(text); }

void AdMediation::reset() { gInitialized = false; }

}  // namespace nitro
