// The real gameplay scenes drawn off-screen at the phone's 640 x 1136, at the load of a long
// ride (HighwayRide.h): per frame the simulation alone, the drawing alone (up to the GPU having
// finished) and both, the CPU time of the whole process per frame, the heap allocations of
// drawing, and what a screenshot adds to a frame. Run it with LP_NUM_THREADS=2 for a two-core phone
// on software OpenGL (llvmpipe), 4 for a better one.
//
//   LP_NUM_THREADS=2 build/release/bench/bench_highway_draw --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "HighwayRide.h"
#include "render/RenderSystem.h"

using namespace nitro;

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// CPU seconds of the whole process (every software-OpenGL thread included): the work a frame
// takes, which a loaded machine stretches less than the wall clock.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

double glThreads() {
    const char* n = std::getenv("LP_NUM_THREADS");
    return n && *n ? std::atof(n) : -1;  // -1: the driver's choice
}

// One drawn frame: the simulation, then drawing until the GPU is done, with the 3D view at
// the argument's percentage of the screen's resolution. The benchmark's time is both; the
// counters split them.
void drawnFrames(benchmark::State& state, const char* scene) {
    HighwayRide ride({.scene = scene});
    ride.warmUp(45);
    RenderSystem& rs = *RenderSystem::find(ride.engine());
    if (!rs.prepareGpu()) {
        state.SkipWithError("no off-screen OpenGL");
        return;
    }
    rs.setResolutionScale(static_cast<float>(state.range(0)) / 100);
    for (int i = 0; i < 30; ++i) ride.step(), rs.drawFrameAndWait();  // first draws build caches
    double sim = 0, draw = 0;
    uint64_t drawAllocations = 0;
    FrameStats stats;
    double cpu0 = processCpuSeconds();
    for (auto _ : state) {
        auto t0 = Clock::now();
        ride.step();
        auto t1 = Clock::now();
        const uint64_t allocated = bench::allocations();
        stats = rs.drawFrameAndWait();
        drawAllocations += bench::allocations() - allocated;
        draw += since(t1);
        sim += std::chrono::duration<double>(t1 - t0).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["process cpu ms"] = (processCpuSeconds() - cpu0) / n * 1e3;
    state.counters["sim us"] = sim / n * 1e6;
    state.counters["draw ms"] = draw / n * 1e3;
    state.counters["draw allocs/frame"] = static_cast<double>(drawAllocations) / n;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["GL threads"] = glThreads();
}

void BM_DrawnFrame_Highway(benchmark::State& s) { drawnFrames(s, "highWayGameplay"); }
void BM_DrawnFrame_NightCity(benchmark::State& s) { drawnFrames(s, "NightGameplay"); }
BENCHMARK(BM_DrawnFrame_Highway)
    ->Arg(100)
    ->Arg(75)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);
BENCHMARK(BM_DrawnFrame_NightCity)
    ->Arg(100)
    ->Arg(75)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

// A frame that takes a screenshot, as the game takes one (the frame draws, then the picture is
// read back and written). Its main-thread time over a drawn frame's is the screenshot's cost.
void BM_ScreenshotFrame_Highway(benchmark::State& state) {
    HighwayRide ride({});
    ride.warmUp(45);
    RenderSystem& rs = *RenderSystem::find(ride.engine());
    if (!rs.prepareGpu()) {
        state.SkipWithError("no off-screen OpenGL");
        return;
    }
    std::string dir = (std::filesystem::temp_directory_path() / "nitrolane-bench-shots").string();
    std::filesystem::remove_all(dir);
    int shot = 0;
    for (int i = 0; i < 30; ++i) ride.step(), rs.drawFrameAndWait();
    for (auto _ : state) {
        state.PauseTiming();
        // The frames between presses, drawn as a window would draw them; the last picture is
        // written by then.
        for (int i = 0; i < 10; ++i) ride.step(), rs.drawFrameAndWait();
        rs.finishScreenshots();
        state.ResumeTiming();
        rs.requestScreenshot(dir + "/shot-" + std::to_string(shot++) + ".png");
        ride.step();
    }
    state.counters["GL threads"] = glThreads();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ScreenshotFrame_Highway)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
