#pragma once
// The engine's audio: the mixer, the device it plays on, and the live audio sources, which it
// brings up to date once per frame (step 1, with input) so that changes game code makes to a
// source's fields (volume, pitch, loop, mute) are heard from the next frame on.
//
// Clips made from sound descriptions are rendered before they play (prepare), in the order they
// were loaded, so that a scene load does not wait for them: on a thread of the audio system's
// own on the desktop; in a browser, which has no thread for it, one clip per frame after the
// scene load. On the desktop a clip played before it is rendered goes to the head of the queue
// and its voice waits for it in silence (the sound starts a little late rather than the frame);
// in the browser a clip played before its turn is rendered when it starts.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/AudioDevice.h"
#include "audio/Mixer.h"
#include "scene/EngineSystem.h"

namespace nitro {

class AudioClip;
class AudioSource;

class AudioSystem final : public EngineSystem {
  public:
    // With useDevice, opens the sound card; without one (or with useDevice false) it runs on
    // the null twin, logging a warning if a device was wanted.
    explicit AudioSystem(bool useDevice);
    ~AudioSystem() override;

    // The running engine's audio system, or null if it has none.
    static AudioSystem* current();

    Mixer& mixer() { return *mixer_; }
    const AudioDevice& device() const { return *device_; }
    bool realtime() const { return device_->realtime(); }

    // Master volume of everything, 0..1.
    float volume() const { return mixer_->masterVolume(); }
    void setVolume(float v) { mixer_->setMasterVolume(v); }

    void pollInput() override;
    void endFrame() override;

    // Renders `clip`'s samples before it is first played (see above).
    void prepare(const std::shared_ptr<AudioClip>& clip);
    // `clip` is wanted now: it is rendered next, if it waits its turn.
    void hurry(const std::shared_ptr<const AudioClip>& clip);

    // AudioSource registers itself while it is enabled and active.
    void add(AudioSource& source);
    void remove(AudioSource& source);

  private:
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<AudioDevice> device_;  // declared after the mixer: closed before it goes
    std::vector<AudioSource*> sources_;
    // Renders the queued clips (the thread's loop, until the system goes).
    void renderQueued();
    std::deque<std::weak_ptr<AudioClip>> toRender_;
    std::mutex renderMutex_;  // guards toRender_ and stopRendering_ while the thread runs
    std::condition_variable renderWake_;
    bool stopRendering_ = false;
    std::thread renderer_;  // started by the first prepare
};

}  // namespace nitro
