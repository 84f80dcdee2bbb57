#pragma once
// The template library's sound service, one per process (a later copy removes its object): one
// background music track, named effects with a cap on how many copies of one effect overlap
// (later copies quieter when asked), and the player's music and sound switches in the settings
// store ("MusicPreference", "SoundPreference": 1 on, 0 off, on when absent).

#include <memory>

#include "core/Event.h"
#include "game/services/TemplateKeys.h"
#include "scene/Component.h"
#include "scene/Ref.h"
#include "scene/Routine.h"

namespace nitro {
class AudioClip;
class AudioSource;
template <class T>
class Describe;
}  // namespace nitro

namespace Tolvo {

// A named effect: its clip (designer data) and how many copies of it count as playing.
struct Sound {
    std::shared_ptr<nitro::AudioClip> clip;
    int simultaneousPlayCount = 0;
    static void describe(nitro::Describe<Sound>& d);
};

class SoundManager : public nitro::Behaviour {
  public:
    enum class PlayingState { Playing = 0, Paused = 1, Stopped = 2 };

    static constexpr const char* MUSIC_PREF_KEY = nitro::keys::kMusicPreference;
    static constexpr int MUSIC_ON = 1;
    static constexpr int MUSIC_OFF = 0;
    static constexpr const char* SOUND_PREF_KEY = nitro::keys::kSoundPreference;
    static constexpr int SOUND_ON = 1;
    static constexpr int SOUND_OFF = 0;

    static SoundManager* Instance() { return instance_.get(); }
    // Raised with the new switch when the stored value changes.
    static inline nitro::Event<bool> MusicStatusChanged;
    static inline nitro::Event<bool> SoundStatusChanged;
    static void resetStatics();

    int maxSimultaneousSounds = 7;
    Sound background, button, coin, gameOver, tick, rewarded, unlock, hit, win;
    nitro::Ref<nitro::AudioSource> bgmSource, sfxSource, specialSfxSource;
    PlayingState musicState = PlayingState::Stopped;

    static void describe(nitro::Describe<SoundManager>& d);

    void awake() override;
    void start() override;

    // Plays the effect once over whatever plays, unless `maxSimultaneousSounds` copies of it
    // are counted; a copy counts for 0.7 of its clip's length (scaled game time).
    void PlaySound(Sound& sound, bool isSpecialSound = false, bool autoScaleVolume = true,
                   float maxVolumeScale = 1);
    void PlayMusic(Sound& music, bool loop = true);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();
    bool IsMusicOff() const;
    bool IsSoundOff() const;
    void SetMusicOn(bool isOn);
    void SetSoundOn(bool isOn);
    void ToggleMusic();
    void ToggleSound();

  private:
    nitro::Routine CRPlaySound(Sound* sound, bool isSpecialSound, bool autoScaleVolume,
                               float maxVolumeScale);
    static inline nitro::Ref<SoundManager> instance_;
};

}  // namespace Tolvo
