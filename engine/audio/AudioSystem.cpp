#include "audio/AudioSystem.h"

#include <algorithm>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "audio/SdlAudioDevice.h"
#include "core/Log.h"
#include "scene/Engine.h"
#include "scene/Time.h"

namespace nitro {

AudioSystem::AudioSystem(bool useDevice) : mixer_(std::make_unique<Mixer>()) {
    if (useDevice) {
        std::string error;
        device_ = SdlAudioDevice::open(*mixer_, error);
        if (device_)
            Log::info("audio: " + device_->description());
        else
            Log::warning("audio: no sound device (" + error + "); the game runs silent");
    }
    if (!device_) {
        device_ = std::make_unique<NullAudioDevice>();
        mixer_->setRendersAudio(false);
    }
}

AudioSystem::~AudioSystem() {
    for (AudioSource* s : sources_) s->system_ = nullptr;
}

AudioSystem* AudioSystem::current() {
    return Engine::exists() ? Engine::current().findSystem<AudioSystem>() : nullptr;
}

void AudioSystem::pollInput() {
    device_->frame(*mixer_, Time::unscaledDeltaTime());
    for (AudioSource* s : sources_) s->sync();
    mixer_->collect();
}

void AudioSystem::prepare(const std::shared_ptr<AudioClip>& clip) {
#ifdef __EMSCRIPTEN__
    toRender_.push_back(clip);
#else
    clip->samples();
#endif
}

void AudioSystem::endFrame() {
    while (!toRender_.empty()) {
        std::shared_ptr<AudioClip> clip = toRender_.front().lock();
        toRender_.pop_front();
        if (!clip) continue;  // gone with its scene before its turn
        clip->samples();
        return;
    }
}

void AudioSystem::add(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) { std::erase(sources_, &source); }

}  // namespace nitro
