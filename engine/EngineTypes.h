#pragma once
// Registration of every engine type, asset loader and system.

namespace nitro {

class Engine;

// Registers the engine's component types and asset loaders (idempotent).
void registerEngineTypes();

// Adds every module's system to `engine` (input, physics, rendering, audio, tweens, services):
// the headless twins when the engine is headless, the device backends otherwise.
void installEngineSystems(Engine& engine);

}  // namespace nitro
