#pragma once

namespace nitro {
// Registers the motorbike game's behaviours, records and enumerations, and the template
// library's that it uses; connects the template's run listeners to the racer's run state.
void registerRacerTypes();
// Returns every shared static of the racer and of the template library to its process-start
// value (tests).
void resetRacerStatics();
}  // namespace nitro
