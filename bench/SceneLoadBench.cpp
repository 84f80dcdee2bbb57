// Scene loads, with the build's packed meshes and with every mesh read from its JSON file:
//
//   BM_SceneLoad/scene/packed   loadSceneNow in a started engine (the data files, templates,
//                               meshes, materials and textures of a scene; fonts are read
//                               once per process, so only the first repetition pays them)
//   BM_GameStart/scene/packed   the game executable started headless as a player's run
//                               starts: the time from the start of the process to the
//                               "scene loaded" line ("scene loaded ms") and to the first drawn
//                               frame read back (its "screenshot:" line: the iteration's time),
//                               OpenGL's start-up (context, shaders, texture uploads) included
//
// scene:0 is the splash, scene:1 the highway; packed:0 reads every mesh from its JSON file (for
// the game, NITROLANE_PACKED_DIR set empty). Run with --benchmark_repetitions=N and read the
// medians: the machine is shared.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Startup.h"
#include "core/Log.h"
#include "game/core/RacerGame.h"
#include "game/golf/GolfGame.h"
#include "scene/Engine.h"

extern char** environ;

using namespace nitro;
using Clock = std::chrono::steady_clock;

namespace {

const char* const kScenes[] = {"Splash", "highWayGameplay"};

std::string tempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("nitrolane-bench-") + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

void BM_SceneLoad(benchmark::State& state) {
    const std::string scene = kScenes[state.range(0)];
    const bool packed = state.range(1) != 0;
    const std::string data = tempDir("load");
    const std::vector<Game> games{racerGame(), golfGame()};
    Log::setConsoleEnabled(false);
    for (auto _ : state) {
        StartOptions so;
        so.engine = {.assetDir = NITRO_BENCH_ASSET_DIR,
                     .dataDir = data,
                     .headless = true,
                     .packedDir = packed ? NITRO_BENCH_PACKED_DIR : ""};
        std::unique_ptr<Engine> engine = startEngine(so, games);
        auto t0 = Clock::now();
        engine->loadSceneNow(scene);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        engine.reset();
        resetSharedState(games);
    }
    Log::setConsoleEnabled(true);
    std::filesystem::remove_all(data);
}

// Starts the game and times the lines of its log (written through --log to a pipe, a line at
// a time) from the moment it was started.
void BM_GameStart(benchmark::State& state) {
    const std::string scene = kScenes[state.range(0)];
    const bool packed = state.range(1) != 0;
    const std::string data = tempDir("start");
    double loadedSum = 0;
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The log goes to descriptor kLogFd, above any the pipe can have.
        constexpr int kLogFd = 100;
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_adddup2(&actions, out[1], kLogFd);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {
            NITRO_BENCH_GAME,    "--scene",  scene,
            "--headless",        "--frames", "1",
            "--data-dir",        data,       "--screenshot",
            data + "/first.png", "--log",    "/dev/fd/" + std::to_string(kLogFd)};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (!std::string_view(*e).starts_with("NITROLANE_PACKED_DIR=")) env.push_back(*e);
        env.emplace_back(std::string("NITROLANE_PACKED_DIR=") +
                         (packed ? NITRO_BENCH_PACKED_DIR : ""));
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        auto t0 = Clock::now();
        int spawned =
            posix_spawn(&pid, NITRO_BENCH_GAME, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            state.SkipWithError("cannot start the game");
            break;
        }
        double loaded = -1, drawn = -1;
        FILE* in = fdopen(out[0], "r");
        char line[4096];
        while (std::fgets(line, sizeof line, in)) {
            double at = std::chrono::duration<double>(Clock::now() - t0).count();
            std::string_view l(line);
            if (loaded < 0 && l.starts_with("scene loaded: ")) loaded = at;
            if (drawn < 0 && l.starts_with("screenshot: ")) drawn = at;
        }
        std::fclose(in);
        int status = 0;
        waitpid(pid, &status, 0);
        if (loaded < 0 || drawn < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not load and draw its scene");
            break;
        }
        loadedSum += loaded;
        state.SetIterationTime(drawn);
    }
    state.counters["scene loaded ms"] =
        benchmark::Counter(loadedSum * 1000, benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(data);
}

void sceneArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"scene", "packed"});
    for (int s = 0; s < 2; ++s)
        for (int p = 1; p >= 0; --p) b->Args({s, p});
}

}  // namespace

BENCHMARK(BM_SceneLoad)->Apply(sceneArgs)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameStart)
    ->Apply(sceneArgs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_MAIN();
