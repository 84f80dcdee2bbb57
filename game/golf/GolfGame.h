#pragma once

#include "Game.h"

namespace nitro {
// The terrain golf game as the engine runs it: first scene "Main".
Game golfGame();

// Registers the terrain golf game's behaviours and records, and the template library's that it
// uses. The golf library links without the motorbike game's.
void registerGolfTypes();
// Returns every shared static of the golf game and of the template library to its
// process-start value (tests).
void resetGolfStatics();
}  // namespace nitro
