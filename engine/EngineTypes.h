#pragma once
// Registration of every engine type, asset loader and system.

#include "audio/AudioModule.h"
#include "render/RenderOptions.h"
#include "services/ServicesModule.h"

namespace nitro {

class Engine;

// How the modules' systems start.
struct SystemOptions {
    RenderOptions render;
    AudioOptions audio;
    ServicesOptions services;
};

// Registers the engine's component types and asset loaders (idempotent).
void registerEngineTypes();

// Adds every module's system to `engine` (input, physics, rendering, audio, tweens, services):
// the headless twins when the engine is headless, the device backends otherwise.
void installEngineSystems(Engine& engine, const SystemOptions& options);

}  // namespace nitro
