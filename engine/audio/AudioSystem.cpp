/*
 * Ties the sources, the mixer and the output device together, and turns queued clips into samples
 * ahead of their use. Once per frame pollInput lets the device take its step, then syncs the
 * sources, then drops ended voices. prepare fills a queue of weak references, which a worker
 * thread (renderQueued) or endFrame empties, depending on whether the platform has threads; hurry
 * moves an entry to its front. With threads, the queue and the stop flag are touched under
 * renderMutex_.
 */
#include "audio/AudioSystem.h"

#include <algorithm>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "audio/SdlAudioDevice.h"
#include "core/Log.h"
#include "core/Platform.h"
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
    {
        // Setting the flag under the lock keeps the worker from testing it as false and then
        // sleeping through the notify, which would leave join waiting forever.
        std::lock_guard lock(renderMutex_);
        stopRendering_ = true;
    }
    renderWake_.notify_one();
    if (renderer_.joinable()) renderer_.join();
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
    if constexpr (!kHasThreads) {
        toRender_.push_back(clip);
        return;
    }
    {
        std::lock_guard lock(renderMutex_);
        toRender_.push_back(clip);
        // Marked before the lock is released, so the worker cannot take the clip first.
        // Mixer::play then starts a silent voice rather than making the samples on the caller's
        // thread.
        clip->madeElsewhere();
        if (!renderer_.joinable()) renderer_ = std::thread([this] { renderQueued(); });
    }
    renderWake_.notify_one();
}

void AudioSystem::hurry(const std::shared_ptr<const AudioClip>& clip) {
    if (!kHasThreads || !clip || clip->samplesReady() || !clip->isMadeElsewhere()) return;
    std::lock_guard lock(renderMutex_);
    auto it = std::find_if(toRender_.begin(), toRender_.end(),
                           [&](const std::weak_ptr<AudioClip>& w) { return w.lock() == clip; });
    if (it == toRender_.end() || it == toRender_.begin()) return;
    std::weak_ptr<AudioClip> wanted = *it;
    toRender_.erase(it);
    toRender_.push_front(std::move(wanted));
}

void AudioSystem::renderQueued() {
    std::unique_lock lock(renderMutex_);
    for (;;) {
        renderWake_.wait(lock, [this] { return stopRendering_ || !toRender_.empty(); });
        if (stopRendering_) return;
        std::shared_ptr<AudioClip> clip = toRender_.front().lock();
        toRender_.pop_front();
        if (!clip) continue;
        // Rendering runs unlocked so that prepare and hurry need not wait for it. The clip is
        // released before relocking, since this may be its last reference.
        lock.unlock();
        clip->samples();
        clip.reset();
        lock.lock();
    }
}

void AudioSystem::endFrame() {
    if constexpr (kHasThreads) return;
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
