/*
 * Puts together the default list of games, racer first, then golf.
 */
#include "game/core/RacerGame.h"
#include "game/golf/GolfGame.h"
#include "support/GameTestEngine.h"

namespace nitro::test {

std::vector<Game> defaultTestGames() { return {racerGame(), golfGame()}; }

}  // namespace nitro::test
