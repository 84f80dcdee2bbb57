#pragma once

namespace nitro {

class Engine;

// Registers this module's component types and asset loaders.
void registerPhysics2DTypes();
// Adds this module's system to the engine (its headless twin when the engine is headless).
void installPhysics2DSystem(Engine& engine);

}  // namespace nitro
