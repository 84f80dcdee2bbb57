#pragma once
// What the two physics benchmarks share: the engine's physics step against the physics
// library stepping the same bodies directly, both in one run, with the ratio printed at the
// end. A scene type offers step() (one fixed step of kStep); its engine side counts the hooks
// it receives in a counter the harness reads.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>

#include "AllocationCounter.h"
#include "core/Log.h"

namespace nitro::bench {

constexpr int kBoxes = 300;
constexpr int kTriggers = 100;
constexpr float kStep = 0.02f;
// Every run measures the same steps, so both sides simulate the same stretch of time.
constexpr int kMeasured = 2000;
// Steps before measuring: piles settle, lanes fill, the gas mixes.
constexpr int kWarmUp = 300;

// The same placements on both sides and in every run.
struct Lcg {
    uint32_t s = 12345;
    float next(float lo, float hi) {
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

// Warms the scene up, then steps it once per iteration, reporting allocations and hooks per
// step.
template <class SceneT>
void measureSteps(benchmark::State& state, SceneT& scene, const long& hooks) {
    for (int i = 0; i < kWarmUp; ++i) scene.step();
    uint64_t before = allocations();
    long hooksBefore = hooks;
    uint64_t steps = 0;
    for (auto _ : state) {
        scene.step();
        ++steps;
    }
    state.counters["allocs/step"] = steps ? static_cast<double>(allocations() - before) / steps : 0;
    state.counters["hooks/step"] = steps ? static_cast<double>(hooks - hooksBefore) / steps : 0;
}

// Runs the registered benchmarks, named BM_<scene>_Engine and BM_<scene>_<library>, and
// prints each scene's ratio of the engine's step time to the library's.
int runAgainstLibrary(int argc, char** argv, const char* library,
                      std::initializer_list<const char*> scenes);

}  // namespace nitro::bench
