/*
 * Checks the WAV reader against file images built byte by byte, and the writer by reading its
 * output back. wavBytes lays out a small file with a chosen format and raw sample bytes, so that
 * parse can be tried on supported and refused formats without files on disk. Only the round trip
 * touches the disk, in a temporary directory of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "audio/WavFile.h"
#include "support/TestEngine.h"

using namespace nitro;

namespace {

// A WAV file image with the given format and raw sample bytes.
std::vector<unsigned char> wavBytes(uint16_t format, uint16_t channels, uint32_t rate,
                                    uint16_t bits, const std::vector<unsigned char>& data) {
    std::vector<unsigned char> b;
    // WAV numbers are little-endian, so the lowest byte goes first whatever the host's own order.
    auto p32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto p16 = [&](uint16_t v) {
        b.push_back(static_cast<unsigned char>(v));
        b.push_back(static_cast<unsigned char>(v >> 8));
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36, and the LIST chunk adds 8 + 2.
    p32(static_cast<uint32_t>(36 + data.size() + 10));
    b.insert(b.end(), {'W', 'A', 'V', 'E'});
    b.insert(b.end(), {'L', 'I', 'S', 'T'});  // a chunk readers must skip
    p32(2);
    b.insert(b.end(), {'x', 'y'});
    b.insert(b.end(), {'f', 'm', 't', ' '});
    p32(16);
    p16(format);
    p16(channels);
    p32(rate);
    p32(rate * channels * bits / 8);
    p16(static_cast<uint16_t>(channels * bits / 8));
    p16(bits);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    p32(static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

}  // namespace

TEST(WavFile, ReadsEverySupportedSampleFormat) {
    float half = 0.5f;
    unsigned char f[4];
    std::memcpy(f, &half, 4);
    struct Case {
        uint16_t format, bits;
        std::vector<unsigned char> bytes;  // one sample of +0.5
    };
    // 8-bit samples are unsigned around 128, so 192 is 64/128 = 0.5. The wider integers are
    // signed: 0x4000 is 16384/32768. Format 3 holds the float's own bytes.
    const Case cases[] = {
        {1, 8, {192}},
        {1, 16, {0x00, 0x40}},
        {1, 24, {0x00, 0x00, 0x40}},
        {1, 32, {0x00, 0x00, 0x00, 0x40}},
        {3, 32, {f[0], f[1], f[2], f[3]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        WavData d = WavFile::parse(wavBytes(c.format, 1, 22050, c.bits, c.bytes));
        EXPECT_EQ(d.sampleRate, 22050);
        EXPECT_EQ(d.channels, 1);
        ASSERT_EQ(d.samples.size(), 1u);
        EXPECT_NEAR(d.samples[0], 0.5f, 1e-6f);
    }
}

TEST(WavFile, WritesWhatItReadsBack) {
    std::string dir = test::makeTempDir("wav");
    WavData d;
    d.sampleRate = 44100;
    d.channels = 2;
    for (int i = 0; i < 100; ++i) d.samples.push_back(std::sin(i * 0.1f) * 0.8f);
    d.samples.push_back(1.7f);  // clamped on the way out
    // Makes the count even, 102 samples, as two channels need whole pairs.
    d.samples.push_back(-0.25f);
    std::string path = dir + "/x.wav";
    ASSERT_TRUE(WavFile::write(path, d));
    WavData back = WavFile::read(path);
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.sampleRate, 44100);
    ASSERT_EQ(back.samples.size(), d.samples.size());
    // Stops before the clamped sample and the one after it. Rounding to 16 bits may move a value
    // by half a step, 0.5/32768.
    for (size_t i = 0; i + 2 < d.samples.size(); ++i)
        EXPECT_NEAR(back.samples[i], d.samples[i], 0.5f / 32768 + 1e-7f);
    // 1.7 is held at the largest 16-bit value, 32767, which reads back just under 1.
    EXPECT_NEAR(back.samples[100], 32767 / 32768.0f, 1e-6f);
    std::filesystem::remove_all(dir);
}

TEST(WavFile, RejectsWhatItCannotPlay) {
    EXPECT_THROW(WavFile::parse({'n', 'o', 'p', 'e'}), std::runtime_error);
    EXPECT_THROW(WavFile::parse(wavBytes(2, 1, 8000, 4, {0})), std::runtime_error);  // ADPCM
    // Plain 16-bit samples, so it is the six channels that are refused.
    EXPECT_THROW(WavFile::parse(wavBytes(1, 6, 8000, 16, {0, 0})), std::runtime_error);
}
