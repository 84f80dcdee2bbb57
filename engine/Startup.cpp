/*
 * Brings an engine up in a fixed sequence: types are registered first, then shared statics are
 * reset and the random numbers seeded, and last the engine is built and given its systems. The
 * list's first game also supplies the default window title and start scene.
 */
#include "Startup.h"

#include <stdexcept>

#include "core/Random.h"
#include "scene/Time.h"
#include "services/ServicesModule.h"

namespace nitro {

void resetSharedState(const std::vector<Game>& games) {
    for (const Game& game : games) game.resetStatics();
    resetServices();
    Time::state() = TimeState{};
}

std::unique_ptr<Engine> startEngine(const StartOptions& options, const std::vector<Game>& games) {
    // Checked for the whole list before anything is registered, so a rejected list leaves no types
    // behind; both pointers are called without a test further on.
    for (const Game& game : games)
        if (!game.registerTypes || !game.resetStatics)
            throw std::invalid_argument("the game \"" + game.name +
                                        "\" lacks its type registration or its reset");
    registerEngineTypes();
    for (const Game& game : games) game.registerTypes();
    resetSharedState(games);
    Random::seed(options.seed);

    auto engine = std::make_unique<Engine>(options.engine);
    // A local copy, so filling in the title leaves the caller's options as they were.
    SystemOptions systems = options.systems;
    if (systems.render.title.empty() && !games.empty())
        systems.render.title = games.front().windowTitle;
    installEngineSystems(*engine, systems);
    return engine;
}

std::string firstScene(const Engine& engine, const std::vector<Game>& games) {
    if (!games.empty() && !games.front().firstScene.empty()) return games.front().firstScene;
    return engine.buildScenes().empty() ? std::string() : engine.buildScenes().front();
}

}  // namespace nitro
