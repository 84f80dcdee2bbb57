/*
 * Plays sounds by holding ids of voices in the audio system's mixer: one for the clip and a list
 * for layered one-shots. Enabling connects the source to the current system and disabling cuts it
 * off, and in between each call reaches the mixer through mixer(), which gives null when there is
 * no system. Volume, pitch and loop live in the fields and are copied to running voices by sync().
 */
#include "audio/AudioSource.h"

#include <algorithm>

#include "audio/AudioSystem.h"
#include "scene/Describe.h"

namespace nitro {

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .method("play", &AudioSource::play)
        .method("stop", &AudioSource::stop)
        .method("pause", &AudioSource::pause)
        .method("unPause", &AudioSource::unPause);
}

// Objects torn down without their hooks (an abandoned load, the engine's end) still leave
// the mixer and the system's list.
AudioSource::~AudioSource() {
    silence();
    // After onDisable() system_ is null, so a source that was disabled normally is not removed
    // twice.
    if (system_) system_->remove(*this);
}

Mixer* AudioSource::mixer() const { return system_ ? &system_->mixer() : nullptr; }

void AudioSource::onEnable() {
    system_ = AudioSystem::current();
    if (!system_) return;
    system_->add(*this);
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    // Must come before system_ is cleared, since mixer() would then give null and the voices would
    // play on.
    silence();
    if (system_) system_->remove(*this);
    system_ = nullptr;
}

void AudioSource::onDestroy() { onDisable(); }

// Unlike stop(), this keeps startTime_, so a start position set while idle outlasts disabling and
// is used by the next play().
void AudioSource::silence() {
    if (Mixer* m = mixer()) {
        m->stop(voice_);
        for (auto& s : oneShots_) m->stop(s.voice);
    }
    voice_ = 0;
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::play() {
    Mixer* m = mixer();
    if (!m || !isActiveAndEnabled()) return;
    // Ends the old voice before the clip is checked, so play() on a source whose clip was cleared
    // still silences it.
    m->stop(voice_);
    voice_ = 0;
    if (!clip) return;
    VoiceParams p;
    p.volume = gain();
    p.pitch = pitch;
    p.loop = loop;
    p.offset = startTime_;
    // The start position serves one play: after setTime(2) on an idle source, the first play()
    // starts at 2 seconds and the next at 0.
    startTime_ = 0;
    if (system_) system_->hurry(clip);
    voice_ = m->play(clip, p);
    // A fresh play resumes everything paused with it.
    if (paused_)
        for (auto& s : oneShots_) m->setPaused(s.voice, false);
    paused_ = false;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    Mixer* m = mixer();
    if (!m || !isActiveAndEnabled() || !oneShot) return;
    // Drops the ids of finished one-shots. Paused voices are tested for separately, or they would
    // be dropped here and unPause() could not resume them.
    std::erase_if(oneShots_, [m](const OneShot& s) {
        return !m->isPlaying(s.voice) && !m->isPaused(s.voice);
    });
    VoiceParams p;
    p.volume = gain() * volumeScale;
    p.pitch = pitch;
    if (system_) system_->hurry(oneShot);
    VoiceId id = m->play(std::move(oneShot), p);
    // A zero id means no voice was started, so there is nothing to track.
    if (id) {
        if (oneShots_.capacity() == 0) oneShots_.reserve(32);  // not again as overlaps grow
        // The scale is stored so that sync() can work out the volume again: volume 0.5 with scale
        // 0.5 gives 0.25, and raising the volume to 1 later gives 0.5.
        oneShots_.push_back({id, volumeScale});
    }
}

void AudioSource::stop() {
    if (Mixer* m = mixer()) {
        m->stop(voice_);
        for (auto& s : oneShots_) m->stop(s.voice);
    }
    voice_ = 0;
    oneShots_.clear();
    paused_ = false;
    // Also forgets a pending setTime(), so the next play() starts at the beginning.
    startTime_ = 0;
}

void AudioSource::pause() {
    Mixer* m = mixer();
    if (!m) return;
    m->setPaused(voice_, true);
    for (auto& s : oneShots_) m->setPaused(s.voice, true);
    paused_ = true;
}

void AudioSource::unPause() {
    Mixer* m = mixer();
    // Does nothing unless pause() came first; play(), stop() and silence() clear the flag too.
    if (!m || !paused_) return;
    m->setPaused(voice_, false);
    for (auto& s : oneShots_) m->setPaused(s.voice, false);
    paused_ = false;
}

std::vector<float> AudioSource::oneShotScales() const {
    std::vector<float> out;
    Mixer* m = mixer();
    for (const OneShot& s : oneShots_)
        if (m && m->isPlaying(s.voice)) out.push_back(s.scale);
    return out;
}

bool AudioSource::isPlaying() const {
    Mixer* m = mixer();
    if (!m) return false;
    if (m->isPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [m](const OneShot& s) { return m->isPlaying(s.voice); });
}

float AudioSource::time() const {
    Mixer* m = mixer();
    // A playing or paused voice knows its own position. Without one the answer is the pending
    // start, which is 0 after a clip has run out unless setTime() was called since.
    if (m && (m->isPlaying(voice_) || m->isPaused(voice_)))
        return static_cast<float>(m->position(voice_));
    return startTime_;
}

// While no voice is live a negative time is raised to 0, so setTime(-1) makes the next play()
// start at 0.
void AudioSource::setTime(float seconds) {
    Mixer* m = mixer();
    if (m && (m->isPlaying(voice_) || m->isPaused(voice_)))
        m->setPosition(voice_, seconds);
    else
        startTime_ = std::max(0.0f, seconds);
}

void AudioSource::setVolume(float v) {
    volume = v;
    sync();
}

void AudioSource::setPitch(float p) {
    pitch = p;
    sync();
}

void AudioSource::setLoop(bool l) {
    loop = l;
    sync();
}

void AudioSource::setMute(bool mu) {
    mute = mu;
    sync();
}

// Copies the current fields to the live voices; the setters call it so that a change is heard
// without a restart. Finished one-shots are dropped first.
void AudioSource::sync() {
    Mixer* m = mixer();
    if (!m) return;
    std::erase_if(oneShots_, [m](const OneShot& s) {
        return !m->isPlaying(s.voice) && !m->isPaused(s.voice);
    });
    if (voice_) {
        m->setVolume(voice_, gain());
        m->setPitch(voice_, pitch);
        m->setLoop(voice_, loop);
    }
    // Looping is not passed on here, because it applies to the clip's own voice and a one-shot
    // plays through once.
    for (auto& s : oneShots_) {
        m->setVolume(s.voice, gain() * s.scale);
        m->setPitch(s.voice, pitch);
    }
}

}  // namespace nitro
