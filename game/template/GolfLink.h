#pragma once
// What the template library needs of the golf game, in one place: the screenshot sharer
// records a clip while a golf game is played and takes a still when the ball runs out of
// strokes. The template library does not link the golf game: the golf game connects itself
// here when its types are registered. In a build without it nothing is connected and the
// sharer hears nothing.

#include "core/Event.h"
#include "game/services/GameState.h"

namespace Tolvo {

struct GolfLink {
    using GameStateEvent = nitro::Event<nitro::GameState, nitro::GameState>;

    // GameManager::GameStateChanged (new state, previous state) and PlayerController::
    // PlayerDied; null until the golf game connects them. Both outlive every listener (statics
    // of the golf game).
    static inline GameStateEvent* gameStateChanged = nullptr;
    static inline nitro::Event<>* playerDied = nullptr;
};

}  // namespace Tolvo
