#pragma once

namespace nitro {
// Registers the motorbike game's behaviours, records and enumerations.
void registerRacerTypes();
}  // namespace nitro
