/*
 * Plays the ads provider for tests by storing the caller's callback as the open ad. A stored
 * callback of either kind blocks both kinds, until closeInterstitial or finishRewarded takes it
 * out and queues it.
 */
#include "services/ScriptedAds.h"

#include "services/ServiceQueue.h"

namespace nitro {

void ScriptedAds::showBanner(BannerPosition position) {
    ++bannerRequests;
    // A request made while not ready is counted but leaves the current banner as it was.
    if (ready) banner = position;
}

bool ScriptedAds::showInterstitial(std::function<void(const std::string&)> closed) {
    if (!ready || closed_ || done_) {
        ++refused;
        return false;
    }
    ++interstitialsShown;
    // A non-empty callback marks the ad as open, so a missing one becomes a no-op.
    closed_ = closed ? std::move(closed) : [](const std::string&) {};
    return true;
}

bool ScriptedAds::showRewarded(std::function<void(bool, const std::string&)> done) {
    if (!ready || closed_ || done_) {
        ++refused;
        return false;
    }
    ++rewardedShown;
    done_ = done ? std::move(done) : [](bool, const std::string&) {};
    return true;
}

void ScriptedAds::closeInterstitial() {
    auto closed = std::move(closed_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    closed_ = nullptr;
    if (closed) ServiceQueue::post([closed] { closed(kAdvertiser); });
}

void ScriptedAds::finishRewarded(bool completed) {
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) ServiceQueue::post([done, completed] { done(completed, kAdvertiser); });
}

}  // namespace nitro
