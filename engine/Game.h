#pragma once
// A game as the engine runs it: a value handed to the start-up (Startup.h). The engine knows
// games only through these values.

#include <string>

namespace nitro {

struct Game {
    std::string name;         // short name, for messages
    std::string windowTitle;  // the window's title while the game runs
    // The scene a run starts in when none is asked for; empty: the build's first scene.
    std::string firstScene;
    void (*registerTypes)() = nullptr;  // its behaviours, records and enumerations (idempotent)
    void (*resetStatics)() = nullptr;   // its shared statics back to their process-start values
};

}  // namespace nitro
