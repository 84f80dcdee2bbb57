// The golf clip, as the share panel makes it, on the golf scene "Main" drawn at 640 x 1136:
//   GifExport            the GIF export of a clip of the scene's configured length, size and
//                        rate (the screenshot sharer's values), recorded from a played game:
//                        the palette, the frames, the file (bytes reported).
//   RecordedFrame        a drawn frame of play while the recorder keeps its copy (every third
//                        frame at 60 a second takes one), against DrawnFrame without it.
//   FrameWhileExporting  a drawn frame while an export runs on its worker thread: what the game
//                        sees of the export (compare DrawnFrame).
// With LP_NUM_THREADS=2 the software renderer draws as a two-core phone would.

#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "GolfStart.h"
#include "core/Log.h"
#include "game/golf/GameManager.h"
#include "game/golf/GolfGame.h"
#include "game/template/ScreenshotSharer.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "render/FrameClip.h"
#include "render/RenderSystem.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "services/ClipRecorder.h"
#include "services/GifEncoder.h"

using namespace nitro;
namespace fs = std::filesystem;

namespace {

const fs::path kData = fs::temp_directory_path() / "nitrolane-bench-clip";

std::unique_ptr<Engine> startGolf() { return bench::startGolf("nitrolane-bench-clip"); }

// Plays (a shot now and then); every frame is drawn once, as in a window: headless the
// frame draws itself when the recorder takes a copy, else it is drawn here.
void playFrames(Engine& engine, int frames, long& frame) {
    InputFeed& input = engine.findSystem<InputSystem>()->feed();
    RenderSystem& rs = *RenderSystem::find(engine);
    auto* rec = Camera::main()->gameObject().getComponent<ClipRecorder>();
    for (int i = 0; i < frames; ++i, ++frame) {
        long phase = frame % 240;
        if (phase == 0) input.pointerDown({320, 640});
        if (phase > 0 && phase < 6) input.pointerMove({320.f + 30 * phase, 640.f + 12 * phase});
        if (phase == 6) input.pointerUp({500, 712});
        uint64_t copies = rec ? rec->framesTaken() : 0;
        engine.frame(1.0f / 60);
        if (!rec || rec->framesTaken() == copies) rs.drawFrameAndWait();
    }
}

std::shared_ptr<const FrameClip> recordedClip(Engine& engine, const Tolvo::ScreenshotSharer& s) {
    auto* rec = Camera::main()->gameObject().getComponent<ClipRecorder>();
    long frame = 0;
    playFrames(engine, static_cast<int>(s.gifLength * 60) + 30, frame);
    return rec->stop();
}

void BM_GifExport(benchmark::State& state) {
    std::unique_ptr<Engine> engine = startGolf();
    const auto& sharer = *Tolvo::ScreenshotSharer::Instance();
    auto clip = recordedClip(*engine, sharer);
    if (!clip) {
        state.SkipWithError("nothing was recorded");
        return;
    }
    const std::string path = (kData / "bench.gif").string();
    std::string error;
    for (auto _ : state)
        if (!encodeGif(*clip, path, {.loop = sharer.gifLoop, .quality = sharer.gifQuality}, nullptr,
                       &error))
            state.SkipWithError(error.c_str());
    state.counters["frames"] = static_cast<double>(clip->frames.size());
    state.counters["width"] = clip->width;
    state.counters["height"] = clip->height;
    state.counters["KiB"] = static_cast<double>(fs::file_size(path)) / 1024.0;
}

void drawnFrames(benchmark::State& state, bool recording, bool exporting) {
    std::unique_ptr<Engine> engine = startGolf();
    const auto& sharer = *Tolvo::ScreenshotSharer::Instance();
    auto* rec = Camera::main()->gameObject().getComponent<ClipRecorder>();
    std::shared_ptr<const FrameClip> clip;
    if (exporting) clip = recordedClip(*engine, sharer);
    if (!recording) rec->stop();
    std::atomic<bool> stop{false};
    std::thread worker;
    if (exporting)
        worker = std::thread([&] {
            const std::string path = (kData / "bench-while.gif").string();
            while (!stop.load())
                encodeGif(*clip, path, {.quality = sharer.gifQuality}, nullptr, nullptr);
        });
    long frame = 0;
    for (auto _ : state) playFrames(*engine, 1, frame);
    stop.store(true);
    if (worker.joinable()) worker.join();
}

void BM_DrawnFrame(benchmark::State& state) { drawnFrames(state, false, false); }
void BM_RecordedFrame(benchmark::State& state) { drawnFrames(state, true, false); }
void BM_FrameWhileExporting(benchmark::State& state) { drawnFrames(state, false, true); }

}  // namespace

BENCHMARK(BM_GifExport)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawnFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RecordedFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FrameWhileExporting)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
