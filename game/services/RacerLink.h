#pragma once
// What the template library needs of the motorbike game, in one place. The template's run
// listeners (the leaderboard reporter, the ad displayer and the rating requester) follow the
// racer's run state and never the golf game's; the ad displayer's continue reward continues
// the racer's lost run. The template library does not link
// the racer: the racer connects itself here when its types are registered. In a build without
// the racer nothing is connected and those listeners hear nothing.

#include "core/Event.h"
#include "game/services/GameState.h"

namespace Tolvo {

struct RacerLink {
    using GameStateEvent = nitro::Event<nitro::GameState, nitro::GameState>;

    // GamePlayController::GameStateChanged (new state, previous state); null until the racer
    // connects it. The event outlives every listener (a static of the racer).
    static inline GameStateEvent* gameStateChanged = nullptr;

    // What a rewarded video watched to continue a lost run does (the ad displayer's reward):
    // store the lost run (GamePlayController::RecoverLostGame), then reload the gameplay scene
    // from it (the in-run interface's PlayAfterwatchingAds). Null until the racer connects
    // them.
    static inline void (*recoverLostGame)() = nullptr;
    static inline void (*playAfterWatchingAds)() = nullptr;
};

}  // namespace Tolvo
