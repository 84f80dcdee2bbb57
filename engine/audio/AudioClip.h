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

#include <atomic>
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

    // The samples, made now if they are not yet (or waited for, while another thread makes
    // them).
    const std::vector<float>& samples() const;
    Samples sharedSamples() const;
    bool samplesReady() const { return ready_; }
    // Marks the samples as being made on another thread (the audio system's): a voice of this
    // clip may then wait for them in silence rather than make them when it starts.
    void madeElsewhere() const { elsewhere_ = true; }
    bool isMadeElsewhere() const { return elsewhere_; }

  private:
    std::string name_;
    int sampleRate_;
    int channels_;
    size_t frames_;
    mutable std::function<Samples()> make_;
    mutable Samples samples_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> ready_ = false;
    mutable std::atomic<bool> elsewhere_ = false;
};

}  // namespace nitro
