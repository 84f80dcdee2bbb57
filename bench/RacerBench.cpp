// Simulated frames per second of the highway scene, headless (no drawing), at the load of a
// long ride: traffic, coins, pick-ups, props and road blocks all live. The bike rides as a
// ghost so the run never ends, and steers from side to side.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "AllocationCounter.h"
#include "Startup.h"
#include "core/Log.h"
#include "game/bike/playerBIKEControl.h"
#include "game/core/GamePlayController.h"
#include "game/core/RacerGame.h"
#include "input/Input.h"
#include "physics/Collider.h"
#include "scene/Engine.h"
#include "settings/Settings.h"

using namespace nitro;

namespace {

void BM_HighwayRide(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    std::string data = (std::filesystem::temp_directory_path() / "nitrolane-bench-racer").string();
    std::filesystem::remove_all(data);
    StartOptions options;
    options.engine = {.assetDir = NITRO_BENCH_ASSET_DIR, .dataDir = data, .headless = true};
    options.seed = 1;
    std::unique_ptr<Engine> started = startEngine(options, {racerGame()});
    Engine& engine = *started;
    Settings::setInt("tiltPlayTimes", 3);  // no tutorial: the ride starts at once
    engine.loadSceneNow("highWayGameplay");
    InputSystem* input = engine.findSystem<InputSystem>();

    const float dt = 1.0f / 60.0f;
    auto step = [&](int frame) {
        // Weave across the lanes.
        float tilt = (frame / 120) % 2 == 0 ? 0.7f : -0.7f;
        input->feed().acceleration({tilt, 0, 0});
        engine.frame(dt);
    };
    engine.frame(dt);
    if (GameObject* bike = GameObject::findWithTag("Player")) {
        if (Collider* c = bike->getComponent<Collider>()) c->setIsTrigger(true);
    }
    playerBIKEControl::_gFlag = true;
    int frame = 0;
    size_t peak = 0;
    for (; frame < 60 * 45; ++frame) {  // 45 s of riding to reach a full road
        step(frame);
        playerBIKEControl::_gFlag = true;
        peak = std::max(peak, engine.scene().objectCount());
    }
    uint64_t frames = 0;
    uint64_t before = bench::allocations();
    for (auto _ : state) {
        step(frame++);
        playerBIKEControl::_gFlag = true;
        peak = std::max(peak, engine.scene().objectCount());
        ++frames;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["objects"] = static_cast<double>(engine.scene().objectCount());
    state.counters["peak objects"] = static_cast<double>(peak);
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(bench::allocations() - before) / frames : 0;
    state.counters["metres"] = GamePlayController::distanceTravelled;
}

}  // namespace

BENCHMARK(BM_HighwayRide)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK_MAIN();
