#pragma once

namespace nitro {
// Registers the motorbike game's behaviours, records and enumerations.
void registerRacerTypes();
// Returns every shared static of the racer to its process-start value (tests).
void resetRacerStatics();
}  // namespace nitro
