/*
 * Counts games and decides at a game over whether to ask for a store review. The counters and
 * timestamps live in the settings store, so the rhythm carries on across launches. The state event
 * drives it: Playing raises the count, GameOver checks CanRequestNow and starts MakeRatingRequest,
 * which records the request that the next check measures from.
 */
#include "game/template/RatingRequester.h"

#include "core/Log.h"
#include "game/services/RacerLink.h"
#include "game/services/SingleInstance.h"
#include "game/services/Utilities.h"
#include "scene/Describe.h"
#include "services/StoreReview.h"
#include "settings/Settings.h"

namespace Tolvo {

using namespace nitro;

void RatingRequester::describe(Describe<RatingRequester>& d) {
    d.field("requestMode", &RatingRequester::requestMode)
        .field("gamesPlayedAfterInstall", &RatingRequester::gamesPlayedAfterInstall)
        .field("gamesPlayedBetweenRequests", &RatingRequester::gamesPlayedBetweenRequests)
        .field("daysAfterInstall", &RatingRequester::daysAfterInstall)
        .field("daysBetweenRequests", &RatingRequester::daysBetweenRequests);
}

void RatingRequester::awake() { keepFirstInstance(instance_, *this); }

void RatingRequester::start() {
    if (instance_.get() != this) return;
    // kEpoch as the fallback stands for "nothing stored", so the install time is written on the
    // first run and kept on later ones.
    if (Utilities::GetTime(INSTALL_TIMESTAMP_PPK, kEpoch) == kEpoch)
        Utilities::StoreTime(INSTALL_TIMESTAMP_PPK, nowTime());
}

void RatingRequester::onEnable() {
    if (instance_.get() != this) return;  // a duplicate about to go
    if (RacerLink::gameStateChanged)
        RacerLink::gameStateChanged->subscribe(this,
                                               &RatingRequester::GameManager_GameStateChanged);
    // Set only past the duplicate check, so onDisable does nothing for a copy that never
    // subscribed.
    subscribed_ = true;
}

void RatingRequester::onDisable() {
    if (!subscribed_) return;
    if (RacerLink::gameStateChanged)
        RacerLink::gameStateChanged->unsubscribe(this,
                                                 &RatingRequester::GameManager_GameStateChanged);
    subscribed_ = false;
}

void RatingRequester::GameManager_GameStateChanged(GameState newState, GameState) {
    if (newState == GameState::Playing) {
        SetGamesPlayed(GetGamesPlayed() + 1);
    } else if (newState == GameState::GameOver) {
        Log::warning(" GameOver() RatingRequester ");
        // The conditions are checked now, before the 3 second wait, and not again after it.
        if (CanRequestNow()) startRoutine(MakeRatingRequest(3));
    }
}

int RatingRequester::GetGamesPlayed() const { return Settings::getInt(GAMES_PLAYED_PPK, 0); }

void RatingRequester::SetGamesPlayed(int games) { Settings::setInt(GAMES_PLAYED_PPK, games); }

DateTime RatingRequester::GetInstallTime() const {
    return Utilities::GetTime(INSTALL_TIMESTAMP_PPK, nowTime());
}

bool RatingRequester::CanRequestNow() const {
    if (!StoreReview::canRequestReview()) return false;
    if (requestMode == RequestMode::TimeBased) {
        DateTime now = nowTime();
        // Both gaps must have passed. Without an earlier request the second is measured from 1970,
        // so only the days since install hold back the first request.
        return wholeDaysBetween(GetInstallTime(), now) >= daysAfterInstall &&
               wholeDaysBetween(Utilities::GetTime(LAST_REQUEST_TIME_PPK, kEpoch), now) >=
                   daysBetweenRequests;
    }
    int played = GetGamesPlayed();
    // With 5 games after install and 10 between requests, the first request comes at game 5 or
    // later (5 + 9999 is well past 10); once made at 5, the next waits for game 15.
    return played >= gamesPlayedAfterInstall &&
           played - Settings::getInt(LAST_REQUEST_GAMES_PLAYED_PPK, -9999) >=
               gamesPlayedBetweenRequests;
}

Routine RatingRequester::MakeRatingRequest(float delay) {
    co_await waitSeconds(delay);
    StoreReview::requestReview();
    // Recorded whether or not the store showed its prompt. Only the current mode's marker is
    // written, the one CanRequestNow reads in that mode.
    if (requestMode == RequestMode::GameBased)
        Settings::setInt(LAST_REQUEST_GAMES_PLAYED_PPK, GetGamesPlayed());
    else
        Utilities::StoreTime(LAST_REQUEST_TIME_PPK, nowTime());
}

}  // namespace Tolvo
