#pragma once
// Reading and writing RIFF WAVE files.

#include <string>
#include <vector>

namespace nitro {

struct WavData {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved, -1..1
};

class WavFile {
  public:
    // Reads 8-, 16-, 24- or 32-bit integer PCM or 32-bit float WAV data with one or two
    // channels. Throws std::runtime_error naming what is wrong.
    static WavData read(const std::string& path);
    static WavData parse(const std::vector<unsigned char>& bytes);
    // Writes 16-bit PCM, clamping samples to -1..1. Returns false if the file cannot be written.
    static bool write(const std::string& path, const WavData& data);
};

}  // namespace nitro
