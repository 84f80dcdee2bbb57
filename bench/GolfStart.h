#pragma once
// The golf scene "Main" started headless for a benchmark, as the executable starts it: the golf
// game alone, seed 1, a fresh data folder (named `folder` in the temporary folder), quiet log,
// the first frame run and the game started (the ball takes shots, the clip recorder records).

#include <filesystem>
#include <memory>
#include <string>

#include "Startup.h"
#include "core/Log.h"
#include "game/golf/GameManager.h"
#include "game/golf/GolfGame.h"
#include "scene/Engine.h"

namespace nitro::bench {

inline std::unique_ptr<Engine> startGolf(const std::string& folder) {
    Log::setConsoleEnabled(false);
    std::string data = (std::filesystem::temp_directory_path() / folder).string();
    std::filesystem::remove_all(data);
    StartOptions options;
    options.engine = {.assetDir = NITRO_BENCH_ASSET_DIR, .dataDir = data, .headless = true};
    options.seed = 1;
    std::unique_ptr<Engine> engine = startEngine(options, {golfGame()});
    engine->loadSceneNow("Main");
    engine->frame(1.0f / 60);
    GameManager::Instance()->StartGame();
    engine->frame(1.0f / 60);
    return engine;
}

}  // namespace nitro::bench
