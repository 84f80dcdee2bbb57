#pragma once

namespace nitro {

class Engine;

// Registers this module's component types and asset loaders.
void registerRenderTypes();
// Adds this module's system to the engine (its headless twin when the engine is headless).
void installRenderSystem(Engine& engine);

}  // namespace nitro
