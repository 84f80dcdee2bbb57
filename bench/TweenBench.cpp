// Per-frame cost of the tween step with many objects tweening at once (a move and a punch
// each), and of requesting a tween.

#include <benchmark/benchmark.h>

#include "core/Log.h"
#include "scene/Engine.h"
#include "scene/SceneTypes.h"
#include "tween/Tween.h"
#include "tween/TweenSystem.h"

using namespace nitro;

namespace {

void tweenStep(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    registerSceneTypes();
    Engine engine(EngineOptions{});
    engine.addSystem(std::make_unique<TweenSystem>());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* g = engine.scene().createObject("g");
        // Long enough never to finish while measured.
        Tween::moveTo(g, Vec3{10, 0, float(i)}, {.time = 1e6f, .ease = EaseType::EaseInOutBack});
        Tween::punchScale(g, Vec3{1, 1, 0}, {.time = 1e6f});
    }
    for (auto _ : state) engine.frame(1.0f / 60);
    state.counters["tweens"] = 2.0 * n;
}
BENCHMARK(tweenStep)->Arg(10)->Arg(100)->Arg(1000);

void requestTween(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    registerSceneTypes();
    Engine engine(EngineOptions{});
    engine.addSystem(std::make_unique<TweenSystem>());
    GameObject* g = engine.scene().createObject("g");
    for (auto _ : state) {
        // Each request replaces the previous move, so the list stays short.
        Tween::moveTo(g, Vec3{1, 2, 3},
                      {.time = 0.5f,
                       .ease = EaseType::EaseInOutBack,
                       .isLocal = true,
                       .onComplete = "tweenComplete"});
        engine.frame(1.0f / 60);
    }
}
BENCHMARK(requestTween);

}  // namespace

BENCHMARK_MAIN();
