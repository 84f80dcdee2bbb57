#pragma once

namespace nitro {

class Engine;

// Registers this module's component types and asset loaders.
void registerServicesTypes();
// Adds this module's system to the engine (its headless twin when the engine is headless).
void installServicesSystem(Engine& engine);

}  // namespace nitro
