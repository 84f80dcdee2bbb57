/*
 * Turns a run state into the text used in log lines; a value outside the enumeration falls past
 * the switch and returns as its number, such as "7".
 */
#include "game/services/GameState.h"

namespace nitro {

std::string gameStateName(GameState s) {
    switch (s) {
        case GameState::Prepare:
            return "Prepare";
        case GameState::Playing:
            return "Playing";
        case GameState::Paused:
            return "Paused";
        case GameState::PreGameOver:
            return "PreGameOver";
        case GameState::GameOver:
            return "GameOver";
        case GameState::Halt:
            return "Halt";
    }
    return std::to_string(static_cast<int>(s));
}

}  // namespace nitro
