#pragma once
// The one start-up sequence of an engine and the games it runs, used by the executable, the
// test harnesses and the benchmarks:
//
//   StartOptions options;
//   options.engine = {.assetDir = dir, .dataDir = data, .headless = true};
//   options.seed = 1;
//   std::vector<Game> games{...};  // the values each game library offers
//   std::unique_ptr<Engine> engine = startEngine(options, games);
//   engine->loadSceneNow(firstScene(*engine, games));
//   ... frames ...
//   engine.reset();
//   resetSharedState(games);  // only where another engine follows in the same process

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EngineTypes.h"
#include "Game.h"
#include "scene/Engine.h"

namespace nitro {

struct StartOptions {
    EngineOptions engine;  // asset and data folders, headless
    uint64_t seed = 1;     // the engine's random numbers
    // The modules' systems. An empty window title takes the first game's.
    SystemOptions systems;
};

// Registers the engine's types and the games', returns every shared static to its start value
// (resetSharedState), seeds the random numbers, makes the engine and installs every module's
// system. Throws std::invalid_argument for a game without its registration or reset.
std::unique_ptr<Engine> startEngine(const StartOptions& options, const std::vector<Game>& games);

// Returns the games' shared statics, the platform services' and the engine-less time to their
// process-start values: for a process that runs one engine after another (tests), with no
// engine alive.
void resetSharedState(const std::vector<Game>& games);

// The scene a run starts in without one asked for: the first game's first scene, else the
// build's first; empty if there is neither.
std::string firstScene(const Engine& engine, const std::vector<Game>& games);

}  // namespace nitro
