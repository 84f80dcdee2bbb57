#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "audio/Mixer.h"

using namespace nitro;

namespace {

std::shared_ptr<AudioClip> sine(float hz, float seconds, int rate, float level) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = level * std::sin(2 * 3.14159265f * hz * i / rate);
    return std::make_shared<AudioClip>("sine", rate, 1, std::move(s));
}

std::vector<float> render(Mixer& m, size_t frames) {
    std::vector<float> out(frames * 2);
    m.render(out.data(), frames);
    return out;
}

float peakOf(const std::vector<float>& v, size_t from = 0) {
    float p = 0;
    for (size_t i = from; i < v.size(); ++i) p = std::max(p, std::fabs(v[i]));
    return p;
}

}  // namespace

TEST(Mixer, AVoiceLastsItsClipLengthAtTheOutputRateAndPitch) {
    struct Case {
        int clipRate;
        float pitch;
        size_t expectedFrames;  // at 48 kHz output
    };
    for (Case c : {Case{48000, 1, 48000}, Case{22050, 1, 48000}, Case{44100, 2, 24000}}) {
        Mixer m(48000);
        VoiceId v = m.play(sine(440, 1.0f, c.clipRate, 0.5f), {.pitch = c.pitch});
        size_t rendered = 0;
        while (m.isPlaying(v) && rendered < 200000) {
            render(m, 480);
            rendered += 480;
        }
        EXPECT_NEAR(static_cast<double>(rendered), static_cast<double>(c.expectedFrames), 480.0)
            << c.clipRate << " Hz at pitch " << c.pitch;
        m.collect();
        EXPECT_EQ(m.voiceCount(), 0u);
    }
}

TEST(Mixer, AQuietVoicePassesUntouchedAfterItsFadeInAndVolumeScalesIt) {
    Mixer m(48000);
    auto clip = sine(1000, 0.1f, 48000, 0.25f);
    m.play(clip, {.volume = 0.5f});
    const size_t lag = m.latencyFrames(), ramp = static_cast<size_t>(Mixer::kRampSeconds * 48000);
    auto out = render(m, 1000 + lag);
    for (size_t i = 0; i < 1000; ++i) {
        const float want = 0.125f * std::sin(2 * 3.14159265f * 1000 * i / 48000);
        const float got = out[(i + lag) * 2];
        if (i >= ramp)
            EXPECT_NEAR(got, want, 1e-5f) << i;
        else
            EXPECT_LE(std::fabs(got), std::fabs(want) + 1e-6f) << i;  // fading in
        EXPECT_EQ(got, out[(i + lag) * 2 + 1]);                       // mono on both sides
    }
    for (size_t i = 0; i < lag; ++i) EXPECT_EQ(out[i * 2], 0.0f);
}

namespace {

// The largest second difference of the left channel: a step in the waveform (a click) shows
// as one far above a smooth signal's.
float roughest(const std::vector<float>& out) {
    float most = 0;
    for (size_t i = 2; i < out.size() / 2; ++i)
        most = std::max(most, std::fabs(out[i * 2] - 2 * out[(i - 1) * 2] + out[(i - 2) * 2]));
    return most;
}

}  // namespace

TEST(Mixer, NoEdgeStepsStartsStopsPausesVolumePitchJumpsAndClipEndsAllRamp) {
    // A 200 Hz tone at half scale bends by at most 0.0003 per sample; an edge without a ramp
    // steps by up to the tone's amplitude.
    constexpr float kSmooth = 0.005f;
    enum class Edge { Start, Stop, Pause, Volume, Pitch, Jump, ClipEnd };
    for (Edge edge : {Edge::Start, Edge::Stop, Edge::Pause, Edge::Volume, Edge::Pitch, Edge::Jump,
                      Edge::ClipEnd}) {
        Mixer m(48000);
        // Ends a quarter cycle after a whole number of cycles: on its peak.
        auto clip = sine(200, edge == Edge::ClipEnd ? 0.20125f : 1.0f, 48000, 0.5f);
        VoiceId v = m.play(clip, {.loop = edge != Edge::ClipEnd});
        std::vector<float> out = render(m, 4813);  // an odd moment, mid-cycle
        switch (edge) {
            case Edge::Start:
            case Edge::ClipEnd:
                break;
            case Edge::Stop:
                m.stop(v);
                break;
            case Edge::Pause:
                m.setPaused(v, true);
                break;
            case Edge::Volume:
                m.setVolume(v, 0.1f);
                break;
            case Edge::Pitch:
                m.setPitch(v, 2.0f);
                break;
            case Edge::Jump:
                m.setPosition(v, 0.5031);
                break;
        }
        if (edge == Edge::Stop) {
            EXPECT_FALSE(m.isPlaying(v));  // gone for the caller at once
        }
        std::vector<float> rest = render(m, 9600);
        if (edge == Edge::Pause) {
            m.setPaused(v, false);
            std::vector<float> more = render(m, 4800);
            rest.insert(rest.end(), more.begin(), more.end());
            EXPECT_GT(peakOf(more, 4000), 0.45f);  // sounding again
        }
        out.insert(out.end(), rest.begin(), rest.end());
        EXPECT_LT(roughest(out), kSmooth) << "edge " << static_cast<int>(edge);
        m.collect();
        if (edge == Edge::Stop || edge == Edge::ClipEnd) {
            EXPECT_EQ(m.voiceCount(), 0u);
        }
    }
}

TEST(Mixer, WithoutAMixAStoppedVoiceEndsAtOnce) {
    Mixer m(48000);
    m.setRendersAudio(false);
    VoiceId v = m.play(sine(200, 1.0f, 48000, 0.5f), {});
    m.advance(0.1);
    m.stop(v);
    m.advance(0.001);
    m.collect();
    EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(Mixer, TheLimiterKeepsLoudOverlapsUnderFullScaleWithoutFlatteningThePeaks) {
    Mixer m(48000);
    for (int i = 0; i < 12; ++i) m.play(sine(200 + 37 * i, 0.5f, 48000, 0.9f), {});
    auto out = render(m, 12000);
    EXPECT_LE(peakOf(out), 0.891f);
    EXPECT_GT(peakOf(out, 4800), 0.7f);  // ducked, not silenced

    // A tone three times too loud is turned down before its first peak, not cut off at it.
    Mixer loud(48000);
    loud.play(sine(100, 0.5f, 48000, 0.5f), {.volume = 3});
    auto shaped = render(loud, 12000);
    EXPECT_LE(peakOf(shaped), 0.891f);
    EXPECT_LT(roughest(shaped), 0.005f);
}

TEST(Mixer, ALoopingClipWrapsWithoutAJump) {
    Mixer m(48000);
    // 100 whole cycles in one second: the loop point falls on a zero crossing.
    VoiceId v = m.play(sine(100, 1.0f, 44100, 0.5f), {.loop = true});
    auto out = render(m, size_t{48000} * 3);
    EXPECT_TRUE(m.isPlaying(v));
    float maxStep = 0;
    for (size_t i = 1; i < out.size() / 2; ++i)
        maxStep = std::max(maxStep, std::fabs(out[i * 2] - out[(i - 1) * 2]));
    EXPECT_LT(maxStep,
              0.5f * 2 * 3.14159265f * 100 / 48000 * 1.05f);  // never steeper than the sine itself
}

TEST(Mixer, WithoutADeviceVoicesAdvanceInGameTime) {
    Mixer m(48000);
    m.setRendersAudio(false);
    auto clip = sine(440, 0.5f, 44100, 0.5f);
    VoiceId a = m.play(clip, {});
    VoiceId b = m.play(clip, {.offset = 0.3});
    m.advance(0.25);
    EXPECT_TRUE(m.isPlaying(a));
    EXPECT_FALSE(m.isPlaying(b));
    EXPECT_NEAR(m.position(a), 0.25, 1e-6);
    m.setPaused(a, true);
    m.advance(1.0);
    EXPECT_TRUE(m.isPaused(a));
    m.setPaused(a, false);
    m.advance(0.3);
    EXPECT_FALSE(m.isPlaying(a));
}
