#pragma once
// A sound: PCM samples as floats (-1..1), interleaved when it has two channels.
//
// Clips are assets: "sounds/coin" in scene data names assets/sounds/coin.wav or, when there is
// no such file, the description assets/sounds/coin.json that is synthesised when loaded (see
// SoundSynth). A description may also be written inline in place of the path.
//
// The samples of a synthesised clip may be made on first use (the headless engine never
// needs them); their length is known from the start. Clips are shared and never change after
// loading, so the mixer may read them from its own thread once samples() has returned.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "scene/Asset.h"

namespace nitro {

class AudioClip : public Asset {
  public:
    using Samples = std::shared_ptr<const std::vector<float>>;

    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    // A clip whose samples `make` produces on first use; it must give frames * channels values.
    AudioClip(std::string name, int sampleRate, int channels, size_t frames,
              std::function<Samples()> make);

    // The file name without folder and extension ("coin"), as the game's log shows it.
    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    size_t frames() const { return frames_; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(static_cast<double>(frames_) / sampleRate_); }

    // The samples, made now if they are not yet (call from the main thread).
    const std::vector<float>& samples() const;
    Samples sharedSamples() const;
    bool samplesReady() const { return ready_; }

  private:
    std::string name_;
    int sampleRate_;
    int channels_;
    size_t frames_;
    mutable std::function<Samples()> make_;
    mutable Samples samples_;
    mutable std::once_flag once_;
    mutable bool ready_ = false;
};

}  // namespace nitro
