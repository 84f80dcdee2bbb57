#pragma once

namespace nitro {

class Engine;

// Registers this module's component types and asset loaders.
void registerInputTypes();
// Adds this module's system to the engine (its headless twin when the engine is headless).
void installInputSystem(Engine& engine);

}  // namespace nitro
