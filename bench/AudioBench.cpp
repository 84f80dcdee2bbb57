// Cost of the audio mix on the device's thread (one 512-frame buffer at 48 kHz is 10.7 ms of
// sound) with many voices at once, and of synthesising the game's sounds when they load.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "audio/Mixer.h"
#include "audio/SoundSynth.h"
#include "scene/DataNode.h"

using namespace nitro;

namespace {

void mixVoices(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    std::vector<float> s(44100);
    // A sine that advances 0.05 radians a sample, about 351 Hz at 44100 samples a second.
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(i * 0.05f);
    auto clip = std::make_shared<AudioClip>("tone", 44100, 1, std::move(s));
    Mixer mixer(48000);
    // Looping keeps the voices sounding however many buffers are mixed. Each has its own pitch: 32
    // voices run from 1.00 to 1.31.
    for (int i = 0; i < voices; ++i)
        mixer.play(clip, {.volume = 0.5f, .pitch = 1 + i * 0.01f, .loop = true});
    // Two floats per frame, for left and right.
    std::vector<float> out(size_t{512} * 2);
    for (auto _ : state) {
        mixer.render(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    // The count is the seconds of sound mixed. As an inverted rate it becomes CPU time divided by
    // that, so 0.01 means the mix takes 1% of one core.
    state.counters["cpu_s_per_audio_s"] =
        benchmark::Counter(state.iterations() * (512.0 / 48000),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(mixVoices)->Arg(1)->Arg(8)->Arg(32);

void synthesise(benchmark::State& state, const char* name) {
    auto file =
        std::filesystem::path(NITRO_BENCH_ASSET_DIR) / "sounds" / (std::string(name) + ".json");
    auto doc = loadDataFile(file.string(), name);
    // The file is read and parsed once, outside the timed loop, which leaves only render() in the
    // measurement.
    SoundSynth synth = SoundSynth::fromData(doc->root);
    for (auto _ : state) benchmark::DoNotOptimize(synth.render());
    // The length of the sound made, to set against the time taken to make it.
    state.counters["clip_seconds"] = static_cast<double>(synth.frames()) / synth.sampleRate();
}
BENCHMARK_CAPTURE(synthesise, click, "click")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(synthesise, crash, "crash")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(synthesise, engine, "engine")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(synthesise, music, "music")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
