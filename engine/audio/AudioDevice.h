#pragma once
// Where the mix goes: a sound card that pulls it from its own thread, or nothing at all.

#include <memory>
#include <string>

namespace nitro {

class Mixer;

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Once per frame on the main thread, with the frame's unscaled time in seconds.
    virtual void frame(Mixer& mixer, float unscaledSeconds) = 0;
    // True for a device that plays the mix in real time.
    virtual bool realtime() const = 0;
    virtual std::string description() const = 0;
};

// The null twin: no sound, but voices still move through their clips in game time, so
// whether a sound is still playing follows its length as it would with a sound card.
class NullAudioDevice final : public AudioDevice {
  public:
    void frame(Mixer& mixer, float unscaledSeconds) override;
    bool realtime() const override { return false; }
    std::string description() const override { return "none"; }
};

}  // namespace nitro
