/*
 * Shows a banner at start, interstitials at run ends and rewarded videos on request, all through
 * MobileAds. Run ends arrive through the event pointer in RacerLink, and each GameOver advances a
 * process-wide count that decides when an interstitial is due. A rewarded request attaches one
 * completion handler before showing the video, and that handler detaches itself before it pays
 * out.
 */
#include "game/services/AdDisplayer.h"

#include "core/Log.h"
#include "game/services/CoinBalance.h"
#include "game/services/RacerLink.h"
#include "game/services/SingleInstance.h"
#include "scene/Describe.h"
#include "services/MobileAds.h"

namespace Tolvo {

using namespace nitro;

void AdDisplayer::describe(Describe<AdDisplayer>& d) {
    d.field("showBannerAd", &AdDisplayer::showBannerAd)
        .field("bannerAdPosition", &AdDisplayer::bannerAdPosition)
        .field("showInterstitialAd", &AdDisplayer::showInterstitialAd)
        .field("gamesPerInterstitial", &AdDisplayer::gamesPerInterstitial)
        .field("showInterstitialDelay", &AdDisplayer::showInterstitialDelay)
        .method("ShowRewardedAdToRecoverLostGame", &AdDisplayer::ShowRewardedAdToRecoverLostGame)
        .method("ShowRewardedAdToEarnCoins", &AdDisplayer::ShowRewardedAdToEarnCoins);
}

void AdDisplayer::resetStatics() {
    instance_ = nullptr;
    gameCount = 0;
    CompleteRewardedAdToRecoverLostGame.clear();
    CompleteRewardedAdToEarnCoins.clear();
}

void AdDisplayer::awake() { keepFirstInstance(instance_, *this); }

void AdDisplayer::start() {
    if (instance_.get() != this || !showBannerAd) return;
    MobileAds::showBannerAd(bannerAdPosition == BannerAdPos::Top ? BannerPosition::Top
                                                                 : BannerPosition::Bottom);
}

void AdDisplayer::onEnable() {
    if (instance_.get() != this) return;  // a duplicate about to go
    // The pointer is null when no racer is connected. subscribed_ is set all the same, so
    // onDisable tests the pointer again before using it.
    if (RacerLink::gameStateChanged)
        RacerLink::gameStateChanged->subscribe(this, &AdDisplayer::GameManager_GameStateChanged);
    subscribed_ = true;
}

void AdDisplayer::onDisable() {
    if (!subscribed_) return;
    if (RacerLink::gameStateChanged)
        RacerLink::gameStateChanged->unsubscribe(this, &AdDisplayer::GameManager_GameStateChanged);
    subscribed_ = false;
}

// A handler left on the package's notification must not outlive its displayer.
void AdDisplayer::onDestroy() { dropLeftOverHandlers(); }

void AdDisplayer::GameManager_GameStateChanged(GameState newState, GameState) {
    if (newState != GameState::GameOver) return;
    Log::info(" GameOver() AdDisplayer ");
    if (!showInterstitialAd) return;
    ++gameCount;
    // With gamesPerInterstitial at 3, the first two run ends only count. If no ad is ready at the
    // third, the count is kept and the next run end tries again.
    if (gameCount >= gamesPerInterstitial && MobileAds::isInterstitialAdReady()) {
        startRoutine(CRShowInterstitialAd(showInterstitialDelay));
        // The count restarts when the routine is launched, so the delay before the ad is not part
        // of the next interval.
        gameCount = 0;
    }
}

Routine AdDisplayer::CRShowInterstitialAd(float delay) {
    if (delay > 0) co_await waitSeconds(delay);
    MobileAds::showInterstitialAd();
}

bool AdDisplayer::CanShowRewardedAd() const { return MobileAds::isRewardedAdReady(); }

// Removes both reward handlers whichever was requested, because a video left early for one reward
// must not pay when a video for the other is completed.
void AdDisplayer::dropLeftOverHandlers() {
    MobileAds::rewardedAdCompleted().unsubscribe(
        this, &AdDisplayer::OnCompleteRewardedAdToRecoverLostGame);
    MobileAds::rewardedAdCompleted().unsubscribe(this,
                                                 &AdDisplayer::OnCompleteRewardedAdToEarnCoins);
}

void AdDisplayer::ShowRewardedAdToRecoverLostGame() {
    // Leaving before anything is subscribed means a request without a ready video leaves no
    // handler behind.
    if (!CanShowRewardedAd()) return;
    dropLeftOverHandlers();
    // Subscribed before the video is shown, so its completion cannot arrive without a listener.
    MobileAds::rewardedAdCompleted().subscribe(this,
                                               &AdDisplayer::OnCompleteRewardedAdToRecoverLostGame);
    MobileAds::showRewardedAd();
}

void AdDisplayer::ShowRewardedAdToEarnCoins() {
    if (!CanShowRewardedAd()) return;
    dropLeftOverHandlers();
    MobileAds::rewardedAdCompleted().subscribe(this, &AdDisplayer::OnCompleteRewardedAdToEarnCoins);
    MobileAds::showRewardedAd();
}

void AdDisplayer::OnCompleteRewardedAdToRecoverLostGame() {
    // Detaching first makes the reward one-time: a later completed video does not continue a run
    // again.
    MobileAds::rewardedAdCompleted().unsubscribe(
        this, &AdDisplayer::OnCompleteRewardedAdToRecoverLostGame);
    // The lost run has to be stored before the second call reloads the gameplay scene from it.
    // Either pointer may be null when no racer is connected.
    if (RacerLink::recoverLostGame) RacerLink::recoverLostGame();
    if (RacerLink::playAfterWatchingAds) RacerLink::playAfterWatchingAds();
    if (CompleteRewardedAdToRecoverLostGame.hasSubscribers())
        CompleteRewardedAdToRecoverLostGame.raise();
}

void AdDisplayer::OnCompleteRewardedAdToEarnCoins() {
    MobileAds::rewardedAdCompleted().unsubscribe(this,
                                                 &AdDisplayer::OnCompleteRewardedAdToEarnCoins);
    // Adds to the stored balance, so 120 coins become 170; an absent balance counts as 0.
    creditTotalCoins(50);
}

}  // namespace Tolvo
