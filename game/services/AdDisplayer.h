#pragma once
// The template library's ad displayer, over the mobile-services package's advertising
// (MobileAds): a banner at start, an interstitial every `gamesPerInterstitial`-th run end (when
// one is ready, after `showInterstitialDelay` seconds), and rewarded videos for 50 coins or to
// continue the lost run. One per process (a later copy removes its object).
//
// A rewarded request subscribes its completion handler to the package's notification, which
// comes only for a video watched to the end: a video closed early leaves that handler
// subscribed. Each request therefore first drops any handler an earlier request left, so a
// later video never also grants an earlier request's reward.

#include "core/Event.h"
#include "game/services/GameState.h"
#include "scene/Component.h"
#include "scene/Ref.h"
#include "scene/Routine.h"

namespace nitro {
template <class T>
class Describe;
}

namespace Tolvo {

class AdDisplayer : public nitro::Behaviour {
  public:
    enum class BannerAdPos { Top = 0, Bottom = 1 };

    static AdDisplayer* Instance() { return instance_.get(); }
    // Runs ended since this layer's last interstitial, for the whole process.
    static inline int gameCount = 0;
    static inline nitro::Event<> CompleteRewardedAdToRecoverLostGame;
    // Declared for listeners; never raised.
    static inline nitro::Event<> CompleteRewardedAdToEarnCoins;
    static void resetStatics();

    bool showBannerAd = true;
    BannerAdPos bannerAdPosition = BannerAdPos::Bottom;
    bool showInterstitialAd = true;
    int gamesPerInterstitial = 3;
    float showInterstitialDelay = 2.0f;

    static void describe(nitro::Describe<AdDisplayer>& d);

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    bool CanShowRewardedAd() const;
    void ShowRewardedAdToRecoverLostGame();
    void ShowRewardedAdToEarnCoins();
    void GameManager_GameStateChanged(nitro::GameState newState, nitro::GameState oldState);
    void OnCompleteRewardedAdToRecoverLostGame();
    void OnCompleteRewardedAdToEarnCoins();

  private:
    nitro::Routine CRShowInterstitialAd(float delay);
    void dropLeftOverHandlers();

    bool subscribed_ = false;
    static inline nitro::Ref<AdDisplayer> instance_;
};

}  // namespace Tolvo
