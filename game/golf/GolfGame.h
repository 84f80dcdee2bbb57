#pragma once

namespace nitro {
// Registers the terrain golf game's types and the template library's that it uses. The golf
// game's own behaviours are still to come; the library links without the motorbike game's.
void registerGolfTypes();
// Returns every shared static of the golf game and of the template library to its
// process-start value (tests).
void resetGolfStatics();
}  // namespace nitro
