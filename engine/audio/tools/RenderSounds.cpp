// Renders every sound description in a folder to WAV files and prints their levels:
//
//   nitro_render_sounds [SOUNDS_DIR [OUT_DIR]]     (defaults: assets/sounds, ./sounds-rendered)
//
// Levels are dBFS: the peak, the loudest 100 ms window (RMS) and the whole clip (RMS). For a
// looping sound "seam" is the jump from its last sample to its first, next to the typical
// jump between neighbouring samples: a seam far larger than that clicks.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "audio/SoundSynth.h"
#include "audio/WavFile.h"
#include "scene/DataNode.h"

using namespace nitro;
namespace fs = std::filesystem;

namespace {
double db(double v) { return v > 0 ? 20 * std::log10(v) : -120; }
}  // namespace

int main(int argc, char** argv) {
    fs::path in = argc > 1 ? argv[1] : fs::path(NITRO_ASSET_DIR) / "sounds";
    fs::path out = argc > 2 ? argv[2] : "sounds-rendered";
    fs::create_directories(out);
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(in))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::printf("%-12s %7s %7s %8s %7s %s\n", "sound", "seconds", "peak", "loudest", "rms", "seam");
    int failures = 0;
    for (const fs::path& f : files) {
        try {
            auto doc = loadDataFile(f.string(), f.filename().string());
            SoundSynth synth = SoundSynth::fromData(doc->root);
            std::vector<float> s = synth.render();
            double peak = 0, sum = 0, loudest = 0, step = 0;
            for (float v : s)
                peak = std::max(peak, std::fabs(static_cast<double>(v))), sum += v * v;
            size_t win = std::min<size_t>(s.size(), synth.sampleRate() / 10);
            for (size_t a = 0; a + win <= s.size(); a += std::max<size_t>(1, win / 2)) {
                double w = 0;
                for (size_t i = a; i < a + win; ++i) w += s[i] * s[i];
                loudest = std::max(loudest, w / win);
            }
            for (size_t i = 1; i < s.size(); ++i) step += std::fabs(s[i] - s[i - 1]);
            step /= std::max<size_t>(1, s.size() - 1);
            char seam[64] = "-";
            if (synth.loop() != SoundSynth::Loop::None)
                std::snprintf(seam, sizeof seam, "%.4f (typical %.4f)",
                              std::fabs(s.front() - s.back()), step);
            std::printf("%-12s %7.2f %7.1f %8.1f %7.1f %s\n", f.stem().c_str(),
                        static_cast<double>(s.size()) / synth.sampleRate(), db(peak),
                        db(std::sqrt(loudest)), db(std::sqrt(sum / s.size())), seam);
            WavData d;
            d.sampleRate = synth.sampleRate();
            d.channels = 1;
            d.samples = std::move(s);
            WavFile::write((out / (f.stem().string() + ".wav")).string(), d);
        } catch (const DataError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
