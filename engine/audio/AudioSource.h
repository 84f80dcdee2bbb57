#pragma once
// A player of sounds on an object. Scene data sets its fields:
//
//   { "type": "AudioSource", "clip": "sounds/engine", "loop": true, "volume": 0.6 }
//
// Behaviour:
// - playOnAwake: the clip starts each time the source becomes enabled and active.
// - Disabling the source, or deactivating its object, silences it (the clip and one-shots);
//   re-enabling with playOnAwake starts the clip again from the beginning.
// - play() (re)starts the clip from time(); playOneShot() layers a clip over whatever plays,
//   any number at once. stop() ends all of them; pause()/unPause() hold and resume them.
// - isPlaying() is true while the clip or any one-shot is sounding (not while paused).
// - Fields changed directly (volume, pitch, loop, mute) take effect from the next frame; the
//   setters take effect at once.
// A source that is not enabled and active ignores play and playOneShot, as does one without
// an audio system in its engine.

#include <memory>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/Mixer.h"
#include "scene/Component.h"

namespace nitro {

class AudioSystem;
template <class T>
class Describe;

class AudioSource final : public Behaviour {
  public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    static void describe(Describe<AudioSource>& d);
    ~AudioSource() override;

    void play();
    void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const;
    // The volume scales of the one-shots started on this source that still sound, oldest
    // first.
    std::vector<float> oneShotScales() const;
    // Seconds into the clip; setting it while playing jumps there, otherwise the next play()
    // starts there.
    float time() const;
    void setTime(float seconds);

    void setVolume(float v);
    void setPitch(float p);
    void setLoop(bool l);
    void setMute(bool m);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class AudioSystem;
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    Mixer* mixer() const;
    float gain() const { return mute ? 0.0f : volume; }
    void silence();
    void sync();

    AudioSystem* system_ = nullptr;  // set while enabled and active
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
    float startTime_ = 0;
    bool paused_ = false;
};

}  // namespace nitro
