#pragma once

namespace nitro {

class Engine;

struct ServicesOptions {
    // Sign the player in to the game services once the first scene is live, as a phone signs
    // its player in silently when the game starts (tests turn it off to sign in themselves).
    bool signInAtStart = true;
    // Play as a phone without a connection: the store does not initialise and no advertisement
    // is ready (Connectivity).
    bool offline = false;
};

// Registers this module's component types (the full-screen ad's screen).
void registerServicesTypes();
// Adds this module's system to the engine.
void installServicesSystem(Engine& engine, ServicesOptions options = {});
// Back to the process's start-up state: every service's provider, subscribers and queued
// answers dropped, the connection back on (tests, and each run of the game in one process).
void resetServices();

}  // namespace nitro
