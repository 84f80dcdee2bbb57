// Latency of the settings store on a real file: writes (typical and worst, in bursts as the
// game writes and without pauses), reads as menus do them every frame, and an explicit flush.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/Log.h"
#include "core/Text.h"
#include "scene/Engine.h"
#include "settings/Settings.h"
#include "settings/SettingsModule.h"
#include "settings/SettingsStore.h"

using namespace nitro;
namespace fs = std::filesystem;

namespace {

// A store in a fresh folder holding the game's usual few dozen keys, removed afterwards.
class BenchStore {
  public:
    BenchStore() {
        Log::setConsoleEnabled(false);
        dir_ = fs::temp_directory_path() / str("nitrolane-settings-bench-", getpid());
        fs::remove_all(dir_);
        store_ = std::make_unique<SettingsStore>((dir_ / SettingsStore::kFileName).string());
        store_->setInt("TotalCoins", 1000);
        for (int i = 1; i <= 11; ++i) store_->setInt(str("isBIKE", i, "Purchased"), i % 2);
        for (int i = 0; i < 8; ++i) store_->setString(str("score", i), "1234");
        for (int i = 0; i < 20; ++i) store_->setInt(str("TOLVO_KEY_", i), i);
    }
    ~BenchStore() {
        store_.reset();
        fs::remove_all(dir_);
    }
    SettingsStore& operator*() { return *store_; }
    SettingsStore* operator->() { return store_.get(); }
    std::string dataDir() const { return dir_.string(); }

  private:
    fs::path dir_;
    std::unique_ptr<SettingsStore> store_;
};

void BM_SetInt(benchmark::State& state) {
    BenchStore store;
    int32_t coins = 0;
    for (auto _ : state) store->setInt("TotalCoins", ++coins);
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

// Times every write on its own and reports the median (the typical cost) and the tail. A
// burst is `burst` writes followed by `pauseMs` without any, as when a run ends.
void writeLatency(benchmark::State& state, int writes, int burst, int pauseMs) {
    std::vector<double> us(static_cast<size_t>(writes));
    for (auto _ : state) {
        BenchStore store;
        const std::string keys[] = {"TotalCoins", "NitrousCount", "MagnetCount", "tiltPlayTimes"};
        for (int i = 0; i < writes; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            store->setInt(keys[i % 4], i);
            auto t1 = std::chrono::steady_clock::now();
            us[static_cast<size_t>(i)] = std::chrono::duration<double, std::micro>(t1 - t0).count();
            if (pauseMs > 0 && (i + 1) % burst == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        }
    }
    std::sort(us.begin(), us.end());
    auto at = [&](double q) { return us[static_cast<size_t>(q * (writes - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = us.back();
}

// Bursts of 8 writes, one burst a frame (16 ms): the log reaches the checkpoint size several
// times, and the checkpoints run in the pauses, off the writing thread.
void BM_SetIntLatencyBursts(benchmark::State& state) { writeLatency(state, 2400, 8, 16); }
BENCHMARK(BM_SetIntLatencyBursts)->Iterations(1)->Unit(benchmark::kMillisecond);

// Writes that never pause: the worst includes the checkpoints that the writer then does itself.
void BM_SetIntLatencySustained(benchmark::State& state) { writeLatency(state, 20000, 1, 0); }
BENCHMARK(BM_SetIntLatencySustained)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GetInt(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt("TotalCoins", 0));
}
BENCHMARK(BM_GetInt);

// The way game code reads: through the running engine's system.
void BM_SettingsGetInt(benchmark::State& state) {
    BenchStore seed;
    EngineOptions options;
    options.dataDir = seed.dataDir();
    Engine engine(options);
    installSettingsSystem(engine);
    for (auto _ : state) benchmark::DoNotOptimize(Settings::getInt("TotalCoins", 0));
}
BENCHMARK(BM_SettingsGetInt);

// A flush after the few writes of a run's end.
void BM_Flush(benchmark::State& state) {
    BenchStore store;
    int32_t coins = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store->setInt("TotalCoins", ++coins);
        store->setFloat("BestDistance", static_cast<float>(coins));
        store->setString("scoreCity", str(coins));
        state.ResumeTiming();
        store->flush();
    }
}
BENCHMARK(BM_Flush)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
