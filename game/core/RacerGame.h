#pragma once

#include "Game.h"

namespace nitro {
// The motorbike game as the engine runs it: window "Nitrolane", first scene "Splash".
Game racerGame();

// Registers the motorbike game's behaviours, records and enumerations, and the template
// library's that it uses; connects the template's run listeners to the racer's run state.
void registerRacerTypes();
// Returns every shared static of the racer and of the template library to its process-start
// value.
void resetRacerStatics();
}  // namespace nitro
