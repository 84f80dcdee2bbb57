#pragma once

namespace nitro {

class Engine;

struct ServicesOptions {
    // Sign the player in to the game services once the first scene is live, as a phone signs
    // its player in silently when the game starts (tests turn it off to sign in themselves).
    bool signInAtStart = true;
};

// Registers this module's component types and asset loaders.
void registerServicesTypes();
// Adds this module's system to the engine.
void installServicesSystem(Engine& engine, ServicesOptions options = {});

}  // namespace nitro
