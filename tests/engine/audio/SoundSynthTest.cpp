/*
 * Renders sounds from their JSON descriptions and measures the samples, since there is no
 * reference recording to compare with. Descriptions come either from the shipped asset files or
 * from text inside a test, and both go through SoundSynth::fromData before render. The helpers at
 * the top turn samples into levels in dB and judge whether a loop joins; the tests combine them to
 * check loudness, pitch, timing and loop points. The last test feeds in faulty descriptions and
 * checks where the error points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/SoundSynth.h"
#include "scene/DataNode.h"

using namespace nitro;
namespace fs = std::filesystem;

namespace {

SoundSynth synthOf(const std::string& json) {
    return SoundSynth::fromData(parseDataText(json, "test.json")->root);
}

// The floor keeps silence finite: an amplitude of 0 gives -240 dB instead of minus infinity.
double db(double v) { return 20 * std::log10(std::max(v, 1e-12)); }

// Slides a window of a tenth of a second, or the whole clip if that is shorter, forward by half
// its length and returns the RMS level of the loudest one. A short hit followed by a long tail is
// thus rated by the hit, which an average over the whole clip would dilute.
double loudestWindowDb(const std::vector<float>& s, int rate) {
    size_t win = std::min<size_t>(s.size(), rate / 10);
    double best = 0;
    for (size_t a = 0; a + win <= s.size(); a += win / 2) {
        double sum = 0;
        for (size_t i = a; i < a + win; ++i) sum += s[i] * s[i];
        best = std::max(best, sum / win);
    }
    return db(std::sqrt(best));
}

double rmsDb(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += v * v;
    return db(std::sqrt(sum / s.size()));
}

// Whether a sound played over and over runs on across its loop point: no jump bigger than
// its typical sample-to-sample step, and no drop in level (a gap) around the point.
bool seamless(const std::vector<float>& s, int rate) {
    // The average step between neighbours sets the scale for the jump test, so a bright,
    // fast-moving sound may jump further at its loop point than a dull one.
    double step = 0;
    for (size_t i = 1; i < s.size(); ++i) step += std::fabs(s[i] - s[i - 1]);
    step /= s.size() - 1;
    size_t half = rate / 200;
    // The last 5 ms followed by the first 5 ms, in the order a looping player would sound them. A
    // fade at either end shows here as a level more than 3 dB below that of the whole clip.
    std::vector<float> around(s.end() - half, s.end());
    around.insert(around.end(), s.begin(), s.begin() + half);
    return std::fabs(s.front() - s.back()) < 3 * step && rmsDb(around) > rmsDb(s) - 3;
}

// loudness is the level in dB that the loudest tenth of a second should reach.
struct Shipped {
    const char* name;
    SoundSynth::Loop loop;
    double loudness;
};

// These rows repeat the loop mode and loudness that the sound files should have, so retuning a
// sound means changing its row too. A sound without a row is not checked.
const Shipped kShipped[] = {
    {"click", SoundSynth::Loop::None, -20},       {"coin", SoundSynth::Loop::None, -16},
    {"pickup", SoundSynth::Loop::None, -16},      {"crash", SoundSynth::Loop::None, -13},
    {"boost", SoundSynth::Loop::Crossfade, -19},  {"engine", SoundSynth::Loop::Crossfade, -21},
    {"vehiclePass", SoundSynth::Loop::None, -17}, {"win", SoundSynth::Loop::None, -15},
    {"tick", SoundSynth::Loop::None, -22},        {"music", SoundSynth::Loop::Wrap, -20},
};

}  // namespace

TEST(SoundSynth, EveryShippedSoundIsNormalisedNeverClipsAndLoopsCleanly) {
    for (const Shipped& s : kShipped) {
        SCOPED_TRACE(s.name);
        fs::path file = fs::path(NITRO_TEST_ASSET_DIR) / "sounds" / (std::string(s.name) + ".json");
        SoundSynth synth =
            SoundSynth::fromData(loadDataFile(file.string(), file.filename().string())->root);
        EXPECT_EQ(synth.loop(), s.loop);
        std::vector<float> samples = synth.render();
        ASSERT_EQ(samples.size(), synth.frames());
        float peak = 0;
        double mean = 0;
        for (float v : samples) {
            // std::max keeps the old peak when it is handed a NaN, so the peak alone would not
            // reveal one.
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
            mean += v;
        }
        EXPECT_LT(std::fabs(mean / samples.size()), 1e-3);  // no DC offset
        EXPECT_LE(db(peak), -0.99);
        // Either at the loudness asked for, or held below it by the peak ceiling.
        double loud = loudestWindowDb(samples, synth.sampleRate());
        EXPECT_LE(loud, s.loudness + 0.1);
        // For click, at -20 dB, a level between -20.1 and -19.9 passes. A quieter result passes
        // only if its peak is above -1.1 dB, with no room left to raise it.
        EXPECT_TRUE(loud > s.loudness - 0.1 || db(peak) > -1.1) << loud;
        if (s.loop != SoundSynth::Loop::None)
            EXPECT_TRUE(seamless(samples, synth.sampleRate()));
        else
            EXPECT_LT(std::fabs(samples.back()), 1e-3f);  // ends in silence
    }
}

TEST(SoundSynth, RenderingIsDeterministic) {
    const char* json = R"({ "seed": 4, "layers": [ { "wave": "noise", "length": 0.05 },
        { "wave": "saw", "unison": 3, "detune": 20, "length": 0.05 },
        { "wave": "triangle", "length": 0.01, "grains": { "count": 5, "to": 0.2, "jitter": 5 } } ] })";
    // Noise, detuned unison and jittered grains are where chance could creep in. Two synths built
    // separately from the same text must agree sample for sample, not just closely.
    EXPECT_EQ(synthOf(json).render(), synthOf(json).render());
}

TEST(SoundSynth, NotesHaveTheirPitchAndPatternsTheirTiming) {
    SoundSynth a4 =
        synthOf(R"({ "length": 1, "layers": [ { "wave": "sine", "note": "A4", "length": 1 } ] })");
    auto s = a4.render();
    int crossings = 0;
    // A sine changes sign twice per cycle, so A4 at 440 Hz gives 880 changes in one second; the
    // margin of 4 allows for the ends.
    for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    EXPECT_NEAR(crossings, 880, 4);

    // 120 bpm sixteenths: steps of 0.125 s; hits on steps 1 and 4.
    SoundSynth beat =
        synthOf(R"({ "length": 1, "layers": [ { "wave": "noise", "attack": 0.001, "decay": 0.02,
        "sustain": 0, "release": 0.01, "pattern": { "bpm": 120, "step": 0.25, "notes": "x . . x . . . ." } } ] })");
    auto b = beat.render();
    // Sum of squared samples between two times in seconds. It grows with the length of the span,
    // so the limits below fit these spans only.
    auto energy = [&](double from, double to) {
        double e = 0;
        for (size_t i = static_cast<size_t>(from * beat.sampleRate());
             i < static_cast<size_t>(to * beat.sampleRate()); ++i)
            e += b[i] * b[i];
        return e;
    };
    // Step 4 starts at 3 * 0.125 = 0.375 s. Each hit has died away before the quiet spans begin,
    // and the rests up to 1 s show that the pattern's two hits do not spill over.
    EXPECT_GT(energy(0.0, 0.03), 1.0);
    EXPECT_LT(energy(0.1, 0.37), 1e-3);
    EXPECT_GT(energy(0.375, 0.405), 1.0);
    EXPECT_LT(energy(0.5, 1.0), 1e-3);
}

TEST(SoundSynth, LoopsRunOnAcrossTheirEndWhereAOneShotWouldNot) {
    // A hum whose period does not divide the length, so only the loop processing can join it.
    const std::string layer =
        R"("layers": [ { "wave": "saw", "freq": 97.3, "filter": { "type": "lowpass", "cutoff": 2000 } } ])";
    // loop is pasted in as raw JSON right after the "loop" key, which lets the first case bring a
    // second key, the crossfade length, along with it.
    struct Case {
        const char* loop;
        bool joins;
    };
    for (Case c : {Case{R"("crossfade", "crossfade": 0.1)", true}, Case{R"("wrap")", true},
                   Case{"false", false}}) {
        SCOPED_TRACE(c.loop);
        SoundSynth s =
            synthOf(std::string(R"({ "length": 1, "loop": )") + c.loop + ", " + layer + "}");
        // The case without a loop is the control: 97.3 cycles in one second stop partway through a
        // cycle, and seamless must notice that, or its approval of the other two would mean
        // nothing.
        EXPECT_EQ(seamless(s.render(), s.sampleRate()), c.joins);
    }
}

TEST(SoundSynth, BadDescriptionsNameTheirPlace) {
    struct Case {
        const char* json;
        const char* path;
        const char* message;
    };
    // The path must match exactly, while the message need only contain the given fragment. Steps
    // in a pattern are counted from 1, so Q7 in "A4 Q7" is step 2.
    const Case cases[] = {
        {R"({ "layers": [ { "wave": "sine", "volum": 1 } ] })", "/layers/0/volum", "unknown key"},
        {R"({ "layers": [ { "note": "H4" } ] })", "/layers/0/note", "not a note name"},
        {R"({ "layers": [ { "wave": "kazoo" } ] })", "/layers/0/wave", "expected sine"},
        {R"({ "layers": [ { "pattern": { "notes": "- A4" } } ] })", "/layers/0/pattern/notes",
         "no note comes before"},
        {R"({ "layers": [ { "pattern": { "notes": "A4 Q7" } } ] })", "/layers/0/pattern/notes",
         "step 2"},
        {R"({ "loop": "wrap", "layers": [ {} ] })", "/loop", "needs a \"length\""},
        {R"({ "layers": [ { "volume": -1 } ] })", "/layers/0/volume", "from 0 to 4"},
        {R"({ "layers": [] })", "/layers", "list of \"layers\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            synthOf(c.json);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(e.path(), c.path);
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.message();
        }
    }
}
