#pragma once
// The glue the scenes' buttons call: coin-pack purchases (and direct grants), sharing, more
// games, the leaderboard and achievement screens, and the rewarded videos, each asked of both
// ad layers in turn (the template's AdDisplayer, then AdsManagerZorvik). Only the coin-pack
// screen calls it from code (the purchases); its other operations are for scene buttons.

#include <string>

#include "scene/Component.h"

namespace nitro {

template <class T>
class Describe;

class TestScript : public Behaviour {
  public:
    std::string sampleText = "Hello from Nitrolane!";
    std::string sampleURL =
        "https://play.google.com/store/apps/details?id=com.nitrolane.trafficracer";

    static void describe(Describe<TestScript>& d);

    // "TotalCoins" if the key exists, else 0.
    static int coins();

    void Purchased2K();
    void Purchased10K();
    void Purchased50K();
    void Purchased100K();
    void Purchased200K();
    void Purchased300K();
    void Purchased500K();
    void ShareText();
    void ShareURL();
    void OpenFbURL();
    void MoreGames();
    void ShowLeaderaBoard();
    void ShowAchievement();
    void ShowRewardedAdToEarnCoins();
    void ShowRewardedAdToRecoverLostGame();

  private:
    static void purchase(const char* product);
    // The template layer first, then the mediation: one provider serves both, and it shows
    // the first request's video and refuses the second, so one press plays one video.
    static void askBothLayers(bool forCoins);
};

}  // namespace nitro
