/*
 * Boots the racer on an emptied data folder and plays it one fixed frame at a time with made-up
 * tilt input. The constructor starts the engine, loads the scene and runs a first frame before it
 * looks for the bike; later frames go through the same step method, whose frame counter also sets
 * the direction of the weave. On destruction the engine goes first, then the folder it was given,
 * then the game's shared state.
 */
#include "HighwayRide.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "Startup.h"
#include "core/Log.h"
#include "game/bike/playerBIKEControl.h"
#include "game/core/RacerGame.h"
#include "input/Input.h"
#include "physics/Collider.h"
#include "render/RenderSystem.h"
#include "scene/GameObject.h"
#include "settings/Settings.h"

namespace nitro {

HighwayRide::HighwayRide(Options options) : options_(std::move(options)) {
    Log::setConsoleEnabled(false);
    std::string data = options_.dataDir;
    if (data.empty())
        data = (std::filesystem::temp_directory_path() /
                ("nitrolane-bench-ride-" + std::to_string(getpid())))
                   .string();
    // A folder named by the caller is emptied here too; the destructor leaves that one in place.
    std::filesystem::remove_all(data);
    data_ = data;
    StartOptions so;
    so.engine = {.assetDir = NITRO_BENCH_ASSET_DIR,
                 .dataDir = data,
                 .headless = !options_.window,
                 .packedDir = NITRO_BENCH_PACKED_DIR};
    so.seed = options_.seed;
    so.systems.render.headless = !options_.window;
    so.systems.render.vsync = options_.vsync;
    engine_ = startEngine(so, {racerGame()});
    Settings::setInt("tiltPlayTimes", 3);  // no tutorial: the ride starts at once
    engine_->loadSceneNow(options_.scene);
    input_ = engine_->findSystem<InputSystem>();
    step();
    if (GameObject* bike = GameObject::findWithTag("Player"))
        if (Collider* c = bike->getComponent<Collider>()) c->setIsTrigger(true);
}

HighwayRide::~HighwayRide() {
    engine_.reset();
    std::error_code ignored;
    if (options_.dataDir.empty()) std::filesystem::remove_all(data_, ignored);
    resetSharedState({racerGame()});
}

void HighwayRide::warmUp(double seconds) {
    for (int n = static_cast<int>(seconds * 60); n > 0; --n) step();
}

bool HighwayRide::step() {
    if (options_.window)
        if (RenderSystem* rs = RenderSystem::find(*engine_); rs && !rs->pumpEvents()) return false;
    // Weave across the lanes.
    float tilt = (frame_ / 120) % 2 == 0 ? 0.7f : -0.7f;
    // The sign flips every 120 frames: 0.7 for frames 0 to 119, -0.7 for 120 to 239, so a full
    // weave takes 4 s.
    input_->feed().acceleration({tilt, 0, 0});
    playerBIKEControl::_gFlag = true;
    engine_->frame(1.0f / 60.0f);
    ++frame_;
    peak_ = std::max(peak_, engine_->scene().objectCount());
    return true;
}

}  // namespace nitro
