#pragma once
// The leaderboard reporter: reports all eight environment scores to their leaderboards when a
// run ends, and copies the player's leaderboard scores back after a sign-in.

#include <cstdint>
#include <optional>
#include <string>

#include "game/services/GameState.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {
template <class T>
class Describe;
}

namespace Tolvo {

class ScoreReporter : public nitro::Behaviour {
  public:
    static ScoreReporter* Instance() { return instance_.get(); }
    static void resetStatics() { instance_ = nullptr; }

    bool disable = false;
    std::string leaderboardName, leaderboardName2, leaderboardName3, leaderboardName4,
        leaderboardName5, leaderboardName6, leaderboardName7, leaderboardName8;

    static void describe(nitro::Describe<ScoreReporter>& d);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void ReportScore(int score, const std::string& leaderboard);
    void onGameStateChanged(nitro::GameState newState, nitro::GameState oldState);
    void onSignedIn();
    // The leaderboard of environment 0 (HIGHWAY) to 7 (VILLAGE).
    const std::string& leaderboardOf(int environment) const;

  private:
    bool subscribed_ = false;
    static inline nitro::Ref<ScoreReporter> instance_;
};

}  // namespace Tolvo
