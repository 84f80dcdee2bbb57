/*
 * Shows the house ad as a banner or as one full-screen ad at a time. showInterstitial() and
 * showRewarded() keep the open ad in showing_; when it closes, its callback posts the caller's
 * answer to ServiceQueue, clears showing_ and calls next(), which turns to the interstitials in
 * waiting_. The object must be owned by a shared_ptr, because the callbacks reach it through
 * weak_from_this().
 */
#include "services/LocalAds.h"

#include "core/Log.h"
#include "scene/GameObject.h"
#include "services/BannerAd.h"
#include "services/Connectivity.h"
#include "services/FullScreenAd.h"
#include "services/ServiceLook.h"
#include "services/ServiceQueue.h"

namespace nitro {

LocalAds::LocalAds(HouseAd ad) : ad_(std::move(ad)) {}

bool LocalAds::ready() const { return ready_ && Connectivity::online(); }

FullScreenAd* LocalAds::showing() const { return showing_.get(); }

void LocalAds::showBanner(BannerPosition position) {
    if (!ready()) {
        Log::info("ads: no banner to show");
        return;
    }
    // Asking for the same place again keeps the banner that is up; another place closes it and
    // opens a new one.
    if (banner_ && bannerAt_ == position) return;
    if (GameObject* old = banner_.get()) look::close(*old);
    banner_ = BannerAd::open(position, ad_);
    bannerAt_ = position;
    if (banner_)
        Log::info(position == BannerPosition::Top ? "ads: banner (top)" : "ads: banner (bottom)");
}

void LocalAds::hideBanner() {
    if (GameObject* b = banner_.get()) {
        look::close(*b);
        Log::info("ads: banner hidden");
    }
    banner_ = nullptr;
}

bool LocalAds::bannerShowing() const { return banner_ && banner_->activeSelf(); }

bool LocalAds::interstitialReady() const { return ready(); }

bool LocalAds::showInterstitial(std::function<void(const std::string&)> closed) {
    if (!ready()) {
        Log::info("ads: no interstitial ready");
        return false;
    }
    if (showing_) {
        Log::info("ads: interstitial waits for the ad on screen");
        // The caller gets true although nothing has opened yet; next() checks readiness again when
        // the turn comes.
        waiting_.push_back(std::move(closed));
        return true;
    }
    return openInterstitial(std::move(closed));
}

bool LocalAds::openInterstitial(std::function<void(const std::string&)> closed) {
    std::string advertiser = ad_.advertiser;
    // Held weakly so that an open ad does not keep the provider alive. If the provider is gone,
    // the caller is still answered and only the queue step is skipped.
    std::weak_ptr<LocalAds> self = weak_from_this();
    showing_ =
        FullScreenAd::open(FullScreenAd::Kind::Interstitial, ad_,
                           [self, closed = std::move(closed), advertiser](bool) {
                               Log::info("ads: interstitial closed");
                               if (closed)
                                   ServiceQueue::post([closed, advertiser] { closed(advertiser); });
                               if (auto ads = self.lock()) {
                                   // Must come before next(), whose loop does not start while
                                   // showing_ is set.
                                   ads->showing_ = nullptr;
                                   ads->next();
                               }
                           });
    if (!showing_) return false;
    Log::info("ads: interstitial");
    return true;
}

bool LocalAds::rewardedReady() const { return ready(); }

bool LocalAds::showRewarded(std::function<void(bool, const std::string&)> done) {
    if (!ready()) {
        Log::info("ads: no rewarded video ready");
        return false;
    }
    // Interstitials already waiting go first, so they also block a rewarded video. The refusal is
    // told by the return value alone; `done` is not called.
    if (showing_ || !waiting_.empty()) {
        Log::info("ads: a full-screen ad is showing; rewarded video not shown");
        return false;
    }
    std::string advertiser = ad_.advertiser;
    std::weak_ptr<LocalAds> self = weak_from_this();
    showing_ = FullScreenAd::open(
        FullScreenAd::Kind::Rewarded, ad_, [self, done, advertiser](bool completed) {
            Log::info(completed ? "ads: rewarded video completed"
                                : "ads: rewarded video closed early");
            if (done)
                ServiceQueue::post([done, completed, advertiser] { done(completed, advertiser); });
            if (auto ads = self.lock()) {
                ads->showing_ = nullptr;
                ads->next();
            }
        });
    if (!showing_) return false;
    Log::info("ads: rewarded video");
    return true;
}

void LocalAds::next() {
    // A successful open sets showing_ and ends the loop. With two waiting, the first opens now and
    // the second stays until that ad closes.
    while (!waiting_.empty() && !showing_) {
        auto closed = std::move(waiting_.front());
        waiting_.pop_front();
        if (!ready() || !openInterstitial(std::move(closed))) continue;
    }
}

}  // namespace nitro
