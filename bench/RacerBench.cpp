// Simulated frames per second of the highway scene, headless (no drawing), at the load of a
// long ride (HighwayRide.h), with the physics step's share and heap allocations per frame: all
// frames, and the steady ones that make or remove no object (spawning allocates; a frame that
// spawns nothing should not).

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
    Scene& scene = ride.engine().scene();
    uint64_t frames = 0, allocatingFrames = 0, frameAllocations = 0;
    // Frames that make or remove no object, after one that did not either (new colliders join
    // the physics world at its next step): nothing in them should allocate.
    uint64_t steadyFrames = 0, allocatingSteadyFrames = 0, steadyAllocations = 0;
    bool lastChanged = true;
    double physicsBefore = physics->stepSeconds();
    for (auto _ : state) {
        const uint64_t at = bench::allocations(), made = scene.objectsMade();
        const size_t live = scene.objectCount();
        ride.step();
        const uint64_t allocated = bench::allocations() - at;
        frameAllocations += allocated;
        if (allocated) ++allocatingFrames;
        const bool changed = scene.objectsMade() != made || scene.objectCount() != live;
        if (!changed && !lastChanged) {
            ++steadyFrames;
            steadyAllocations += allocated;
            if (allocated) ++allocatingSteadyFrames;
        }
        lastChanged = changed;
        ++frames;
    }
    double n = frames ? static_cast<double>(frames) : 1;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["physics us/frame"] = (physics->stepSeconds() - physicsBefore) * 1e6 / n;
    state.counters["objects"] = static_cast<double>(ride.engine().scene().objectCount());
    state.counters["peak objects"] = static_cast<double>(ride.peakObjects());
    // Counted inside frames only: the benchmark library allocates a few times as its loop
    // starts and ends.
    state.counters["allocs/frame"] = static_cast<double>(frameAllocations) / n;
    state.counters["allocating frames %"] = 100.0 * static_cast<double>(allocatingFrames) / n;
    const double steady = steadyFrames ? static_cast<double>(steadyFrames) : 1;
    state.counters["steady frames %"] = 100.0 * static_cast<double>(steadyFrames) / n;
    state.counters["allocs/steady frame"] = static_cast<double>(steadyAllocations) / steady;
    state.counters["allocating steady frames %"] =
        100.0 * static_cast<double>(allocatingSteadyFrames) / steady;
    state.counters["metres"] = GamePlayController::distanceTravelled;
}

}  // namespace

// A fixed number of frames, so every repetition and every build rides the same stretch of road.
BENCHMARK(BM_HighwayRide)->Unit(benchmark::kMicrosecond)->Iterations(30000);
BENCHMARK_MAIN();
