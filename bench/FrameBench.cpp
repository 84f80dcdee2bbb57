// Per-frame cost of the engine's own frame (no physics, rendering or audio): idle objects,
// and busy behaviours with an update, a repeating timed call and a routine each.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "core/Log.h"
#include "core/Random.h"
#include "scene/Describe.h"
#include "scene/Engine.h"
#include "scene/Routine.h"
#include "scene/SceneTypes.h"

using namespace nitro;

namespace {

// The load of one busy object. update adds the frame time to acc and the routine halves it every
// quarter second, so acc stays bounded: it settles near 0.5 before a halving and 0.25 after.
struct Busy : Behaviour {
    float acc = 0;
    int ticks = 0;
    // Makes Tick known by the name that invokeRepeating is given in start.
    static void describe(Describe<Busy>& d) { d.method("Tick", &Busy::Tick); }
    void start() override {
        // The random first delay spreads the objects' ticks over different frames instead of
        // putting them all in one.
        invokeRepeating("Tick", Random::range(0.0f, 0.5f), 0.5f);
        startRoutine(loop());
    }
    void update() override { acc += Time::deltaTime(); }
    void Tick() { ++ticks; }
    Routine loop() {
        for (;;) {
            co_await waitSeconds(0.25f);
            acc *= 0.5f;
        }
    }
};

void runFrames(benchmark::State& state, int idle, int busy) {
    Log::setConsoleEnabled(false);
    registerSceneTypes();
    TypeRegistry::instance().add<Busy>("Busy");
    Engine engine(EngineOptions{});
    for (int i = 0; i < idle; ++i) engine.scene().createObject("idle");
    for (int i = 0; i < busy; ++i) engine.scene().createObject("busy")->addComponent<Busy>();
    const float dt = 1.0f / 60.0f;
    // Two seconds of game time: long enough for each object's timer and routine to have run
    // several times before counting starts.
    for (int i = 0; i < 120; ++i) engine.frame(dt);  // reach steady state
    uint64_t frames = 0;
    // Read after the warm-up, so allocations made by setup and first frames are left out.
    uint64_t before = bench::allocations();
    for (auto _ : state) {
        engine.frame(dt);
        ++frames;
    }
    uint64_t allocs = bench::allocations() - before;
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocs) / frames : 0;
    state.counters["objects"] = static_cast<double>(engine.scene().objectCount());
}

void BM_Frame_2000IdleObjects(benchmark::State& s) { runFrames(s, 2000, 0); }
void BM_Frame_500BusyBehaviours(benchmark::State& s) { runFrames(s, 0, 500); }

}  // namespace

BENCHMARK(BM_Frame_2000IdleObjects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_500BusyBehaviours)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
