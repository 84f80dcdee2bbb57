// Simulated frames per second of the highway scene, headless (no drawing), at the load of a
// long ride (HighwayRide.h), with the physics step's share and heap allocations per frame.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "HighwayRide.h"
#include "game/core/GamePlayController.h"
#include "physics/PhysicsSystem.h"

using namespace nitro;

namespace {

void BM_HighwayRide(benchmark::State& state) {
    HighwayRide ride({});
    ride.warmUp(45);
    PhysicsSystem* physics = PhysicsSystem::of(ride.engine());
    uint64_t frames = 0, allocatingFrames = 0;
    uint64_t before = bench::allocations();
    double physicsBefore = physics->stepSeconds();
    for (auto _ : state) {
        uint64_t at = bench::allocations();
        ride.step();
        if (bench::allocations() != at) ++allocatingFrames;
        ++frames;
    }
    double n = frames ? static_cast<double>(frames) : 1;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["physics us/frame"] = (physics->stepSeconds() - physicsBefore) * 1e6 / n;
    state.counters["objects"] = static_cast<double>(ride.engine().scene().objectCount());
    state.counters["peak objects"] = static_cast<double>(ride.peakObjects());
    // Spawning an object allocates; a frame that spawns nothing should not.
    state.counters["allocs/frame"] = static_cast<double>(bench::allocations() - before) / n;
    state.counters["allocating frames %"] = 100.0 * static_cast<double>(allocatingFrames) / n;
    state.counters["metres"] = GamePlayController::distanceTravelled;
}

}  // namespace

// A fixed number of frames, so every repetition and every build rides the same stretch of road.
BENCHMARK(BM_HighwayRide)->Unit(benchmark::kMicrosecond)->Iterations(30000);
BENCHMARK_MAIN();
