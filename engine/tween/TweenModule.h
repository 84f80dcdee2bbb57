#pragma once

namespace nitro {

class Engine;

// Registers this module's component types and asset loaders.
void registerTweenTypes();
// Adds this module's system to the engine (its headless twin when the engine is headless).
void installTweenSystem(Engine& engine);

}  // namespace nitro
