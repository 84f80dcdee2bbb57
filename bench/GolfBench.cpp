// The golf scene "Main" headless (no drawing):
//   HandOver   what a completed hole costs the generators: the next chunk's outline, mesh and
//              collider (rebuilt in the physics world by the step that follows, counted in),
//              the finished cup filled in the mesh and the third ground's copy; well under a
//              frame (target <= 2 ms).
//   GolfFrame  a whole simulated frame of play at 60 frames per second, the ball shot again
//              and again across the chunk (flying, bouncing, rolling, resting).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "AllocationCounter.h"
#include "GolfStart.h"
#include "Startup.h"
#include "core/Log.h"
#include "game/golf/GameManager.h"
#include "game/golf/GolfGame.h"
#include "game/golf/PlaneGen1.h"
#include "game/golf/PlaneGen2.h"
#include "game/golf/PlaneGen3.h"
#include "input/Input.h"
#include "physics2d/Physics2DSystem.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"

using namespace nitro;

namespace {

std::unique_ptr<Engine> startGolf() { return bench::startGolf("nitrolane-bench-golf"); }

template <class T>
T& generator(const char* tag) {
    return *GameObject::findWithTag(tag)->getComponent<T>();
}

void BM_HandOver(benchmark::State& state) {
    std::unique_ptr<Engine> engine = startGolf();
    auto& g1 = generator<PlaneGen1>("Ground1");
    auto& g2 = generator<PlaneGen2>("Ground2");
    auto& g3 = generator<PlaneGen3>("Ground3");
    Physics2DSystem& physics = *Physics2DSystem::of(*engine);
    const float lid = GameManager::Instance()->holeWidth;
    uint64_t handOvers = 0;
    uint64_t before = bench::allocations();
    for (auto _ : state) {
        // The turn alternates: each generator builds on the other's finished cup.
        PlaneGen& next = handOvers % 2 == 0 ? static_cast<PlaneGen&>(g1) : g2;
        PlaneGen& done = handOvers % 2 == 0 ? static_cast<PlaneGen&>(g2) : g1;
        Vec3 origin{next.a.x, (*done.vertices)[static_cast<size_t>(done.startHolePoint)].y, 0};
        next.Generate(origin, origin + Vec3{lid, 0, 0});
        done.ChangeVertex();
        g3.Generate();
        // The next physics step makes the new outlines colliders (it is counted in).
        physics.fixedStep(0.02f);
        ++handOvers;
    }
    state.counters["allocs/hand-over"] =
        handOvers ? static_cast<double>(bench::allocations() - before) / handOvers : 0;
}

void BM_GolfFrame(benchmark::State& state) {
    std::unique_ptr<Engine> engine = startGolf();
    InputFeed& input = engine->findSystem<InputSystem>()->feed();
    const float dt = 1.0f / 60;
    long frame = 0;
    // A drag up and to the right every 4 s, a little different each time.
    auto step = [&] {
        long at = frame % 240;
        long shot = frame / 240;
        if (at == 0) input.pointerDown({200, 400});
        if (at == 3) input.pointerUp({200 + 120 + 15.0f * (shot % 5), 400 + 150});
        engine->frame(dt);
        ++frame;
    };
    for (int i = 0; i < 600; ++i) step();
    uint64_t frames = 0;
    uint64_t before = bench::allocations();
    for (auto _ : state) {
        step();
        ++frames;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(bench::allocations() - before) / frames : 0;
}

}  // namespace

BENCHMARK(BM_HandOver)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_GolfFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK_MAIN();
