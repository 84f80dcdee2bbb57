/*
 * Opens the default output through SDL and lets SDL's audio thread pull mixed stereo floats from
 * the mixer by way of pull. The device opens paused, so open can tell the mixer the rate actually
 * granted before the first callback asks for samples.
 */
#include "audio/SdlAudioDevice.h"

#include <SDL.h>

#include "audio/Mixer.h"
#include "core/Text.h"

namespace nitro {

namespace {
void pull(void* user, Uint8* stream, int bytes) {
    static_cast<Mixer*>(user)->render(reinterpret_cast<float*>(stream),
                                      static_cast<size_t>(bytes) / (2 * sizeof(float)));
}
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(Mixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 11 ms: short enough for effects to follow the action
    want.callback = pull;
    want.userdata = &mixer;
    // Only the frequency may differ from the request, so pull can count on two floats per frame:
    // 4096 bytes are 512 frames.
    SDL_AudioDeviceID dev =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (dev == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer.setOutputRate(have.freq);
    mixer.setRendersAudio(true);
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    d->device_ = dev;
    d->description_ = str(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", ", ",
                          have.freq, " Hz, ", static_cast<int>(have.samples), " frames");
    SDL_PauseAudioDevice(dev, 0);
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_) {
        // Closing ends the callbacks, so it comes before the subsystem is shut down.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

}  // namespace nitro
