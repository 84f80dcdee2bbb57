#pragma once

namespace nitro {

class Engine;

struct AudioOptions {
    bool useDevice = true;  // play on the sound card; never when the engine is headless
};

// Registers this module's component types and asset loaders.
void registerAudioTypes();
// Adds this module's system to the engine (its null twin when the engine is headless or the
// options ask for no device).
void installAudioSystem(Engine& engine, AudioOptions options = {});

}  // namespace nitro
