#pragma once
// Asks the player to rate the app in the store (the store's review prompt, which may decline)
// at a chosen rhythm: after a number of games (game-based) or days (time-based). It follows the
// motorbike game's run state: every change into Playing counts a game, every change into
// GameOver considers a request, made 3 seconds later. One per process (a later copy removes
// its object).
//
// Stored: "TOLVO_GAMES_PLAYED" (int), "TOLVO_INSTALL_TIMESTAMP" (timestamp, written once),
// "TOLVO_LAST_REQUEST_GAMES_PLAYED" (int, -9999 when none), "TOLVO_LAST_REQUEST_TIME"
// (timestamp, 1970 when none).

#include "game/services/GameState.h"
#include "game/services/StoredTime.h"
#include "game/services/TemplateKeys.h"
#include "scene/Component.h"
#include "scene/Ref.h"
#include "scene/Routine.h"

namespace nitro {
template <class T>
class Describe;
}

namespace Tolvo {

class RatingRequester : public nitro::Behaviour {
  public:
    enum class RequestMode { GameBased = 0, TimeBased = 1 };

    static constexpr const char* GAMES_PLAYED_PPK = nitro::keys::kTolvoGamesPlayed;
    static constexpr const char* INSTALL_TIMESTAMP_PPK = nitro::keys::kTolvoInstallTimestamp;
    static constexpr const char* LAST_REQUEST_GAMES_PLAYED_PPK =
        nitro::keys::kTolvoLastRequestGamesPlayed;
    static constexpr const char* LAST_REQUEST_TIME_PPK = nitro::keys::kTolvoLastRequestTime;

    static RatingRequester* Instance() { return instance_.get(); }
    static void resetStatics() { instance_ = nullptr; }

    RequestMode requestMode = RequestMode::GameBased;
    int gamesPlayedAfterInstall = 0;
    int gamesPlayedBetweenRequests = 0;
    int daysAfterInstall = 0;
    int daysBetweenRequests = 0;

    static void describe(nitro::Describe<RatingRequester>& d);

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

    void GameManager_GameStateChanged(nitro::GameState newState, nitro::GameState oldState);
    int GetGamesPlayed() const;
    void SetGamesPlayed(int games);
    DateTime GetInstallTime() const;
    bool CanRequestNow() const;
    nitro::Routine MakeRatingRequest(float delay);

  private:
    bool subscribed_ = false;
    static inline nitro::Ref<RatingRequester> instance_;
};

}  // namespace Tolvo
