// Frames per second of the real gameplay scenes in a window at the phone's 640 x 1136, at the
// load of a long ride (HighwayRide.h), with real events, drawing and buffer swaps: paced to the
// display as the game runs, and unpaced (how fast it could go). Also the slowest frame.
//
// Without LP_NUM_THREADS set it runs itself twice, with 2 and with 4 software-OpenGL threads.
// It needs a display that holds the window at full size, for example
//
//   xvfb-run -a -s "-screen 0 1024x1400x24" build/release/bench/bench_window

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HighwayRide.h"
#include "render/RenderSystem.h"

extern char** environ;

using namespace nitro;

namespace {

using Clock = std::chrono::steady_clock;

void windowFrames(benchmark::State& state, const char* scene, bool paced) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    HighwayRide ride({.scene = scene, .window = true, .vsync = paced});
    RenderSystem& rs = *RenderSystem::find(ride.engine());
    if (!rs.hasWindow() || !rs.usesGpu()) {
        state.SkipWithError("no window with OpenGL");
        return;
    }
    if (rs.screenWidth() != 640 || rs.screenHeight() != 1136) {
        state.SkipWithError("the display is too small for a 640 x 1136 window");
        return;
    }
    ride.warmUp(15);
    std::vector<double> frames;
    double scales = 0;
    auto last = Clock::now();
    for (auto _ : state) {
        if (!ride.step()) {
            state.SkipWithError("the window closed");
            return;
        }
        scales += rs.resolutionScale();
        auto now = Clock::now();
        frames.push_back(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    std::sort(frames.begin(), frames.end());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["p99 ms"] = frames[frames.size() * 99 / 100] * 1e3;
    state.counters["max ms"] = frames.back() * 1e3;
    state.counters["3D scale"] = scales / static_cast<double>(frames.size());
    const char* n = std::getenv("LP_NUM_THREADS");
    state.counters["GL threads"] = n && *n ? std::atof(n) : -1;
}

void BM_Window_Highway_Paced(benchmark::State& s) { windowFrames(s, "highWayGameplay", true); }
void BM_Window_NightCity_Paced(benchmark::State& s) { windowFrames(s, "NightGameplay", true); }
void BM_Window_Highway_Unpaced(benchmark::State& s) { windowFrames(s, "highWayGameplay", false); }
void BM_Window_NightCity_Unpaced(benchmark::State& s) { windowFrames(s, "NightGameplay", false); }
BENCHMARK(BM_Window_Highway_Paced)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);
BENCHMARK(BM_Window_NightCity_Paced)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);
BENCHMARK(BM_Window_Highway_Unpaced)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);
BENCHMARK(BM_Window_NightCity_Unpaced)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

// Runs this program again with LP_NUM_THREADS=threads; returns its exit status.
int runWithGlThreads(char** argv, int threads) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("LP_NUM_THREADS=" + std::to_string(threads));
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::printf("==== %d software-OpenGL threads ====\n", threads);
    std::fflush(stdout);
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0) return 1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("LP_NUM_THREADS")) {
        int a = runWithGlThreads(argv, 2), b = runWithGlThreads(argv, 4);
        return a ? a : b;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
