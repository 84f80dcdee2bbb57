#pragma once
// The sound card through SDL2's audio: a callback on SDL's audio thread pulls float stereo
// from the mixer.

#include <cstdint>
#include <memory>
#include <string>

#include "audio/AudioDevice.h"

namespace nitro {

class SdlAudioDevice final : public AudioDevice {
  public:
    // Opens the default output device and starts it, pulling from `mixer` (which must outlive
    // the device). Returns null and says why in `error` when there is no usable device.
    static std::unique_ptr<SdlAudioDevice> open(Mixer& mixer, std::string& error);
    ~SdlAudioDevice() override;

    void frame(Mixer& mixer, float unscaledSeconds) override {}
    bool realtime() const override { return true; }
    std::string description() const override { return description_; }

  private:
    SdlAudioDevice() = default;
    uint32_t device_ = 0;
    std::string description_;
};

}  // namespace nitro
