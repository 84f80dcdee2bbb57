#pragma once
// Global run state, shared with the template library's listeners. Stored as a 32-bit integer.

#include <string>

namespace nitro {

enum class GameState : int {
    Prepare = 0,
    Playing = 1,
    Paused = 2,
    PreGameOver = 3,
    GameOver = 4,
    Halt = 5
};

// "Prepare", "Playing", ... as written in diagnostic lines.
std::string gameStateName(GameState s);

}  // namespace nitro
