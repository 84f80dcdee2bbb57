/*
 * Plays overlapping sound effects and one music track through separate audio sources, and keeps
 * the player's music and sound switches in Settings. Effects run as routines that count how many
 * copies of a Sound overlap, which limits them and lowers their volume. Music follows a small
 * state machine of playing, paused and stopped. The switches mute the sources rather than block
 * playback, and listeners are told only when a stored switch changes.
 */
#include "game/services/SoundManager.h"

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "game/services/SingleInstance.h"
#include "scene/Describe.h"
#include "settings/Settings.h"

namespace Tolvo {

using namespace nitro;

void Sound::describe(Describe<Sound>& d) { d.field("clip", &Sound::clip); }

void SoundManager::describe(Describe<SoundManager>& d) {
    d.field("maxSimultaneousSounds", &SoundManager::maxSimultaneousSounds)
        .field("background", &SoundManager::background)
        .field("button", &SoundManager::button)
        .field("coin", &SoundManager::coin)
        .field("gameOver", &SoundManager::gameOver)
        .field("tick", &SoundManager::tick)
        .field("rewarded", &SoundManager::rewarded)
        .field("unlock", &SoundManager::unlock)
        .field("hit", &SoundManager::hit)
        .field("win", &SoundManager::win)
        .field("bgmSource", &SoundManager::bgmSource)
        .field("sfxSource", &SoundManager::sfxSource)
        .field("specialSfxSource", &SoundManager::specialSfxSource)
        .method("PauseMusic", &SoundManager::PauseMusic)
        .method("ResumeMusic", &SoundManager::ResumeMusic)
        .method("StopMusic", &SoundManager::StopMusic)
        .method("ToggleMusic", &SoundManager::ToggleMusic)
        .method("ToggleSound", &SoundManager::ToggleSound);
}

void SoundManager::resetStatics() {
    instance_ = nullptr;
    MusicStatusChanged.clear();
    SoundStatusChanged.clear();
}

void SoundManager::awake() { keepFirstInstance(instance_, *this); }

void SoundManager::start() {
    if (instance_.get() != this) return;  // a copy about to go
    // Apply the stored switches to the sources.
    SetMusicOn(!IsMusicOff());
    // Writing back the switch just read changes no stored on or off value, so this sets the muting
    // without announcing a change.
    SetSoundOn(!IsSoundOff());
}

void SoundManager::PlaySound(Sound& sound, bool isSpecialSound, bool autoScaleVolume,
                             float maxVolumeScale) {
    // The routine keeps the address of the Sound until its wait is over, so the caller's object
    // must live at least that long.
    startRoutine(CRPlaySound(&sound, isSpecialSound, autoScaleVolume, maxVolumeScale));
}

Routine SoundManager::CRPlaySound(Sound* sound, bool isSpecialSound, bool autoScaleVolume,
                                  float maxVolumeScale) {
    // A sound at its limit is dropped, not queued.
    if (sound->simultaneousPlayCount >= maxSimultaneousSounds) co_return;
    ++sound->simultaneousPlayCount;
    float volume = maxVolumeScale;
    // The count already includes this play: with a maximum scale of 1, the first copy plays at 1,
    // a second overlapping one at 0.5 and a third at about 0.33. Copies already playing keep their
    // volume.
    if (autoScaleVolume && sound->simultaneousPlayCount >= 1)
        volume = maxVolumeScale / static_cast<float>(sound->simultaneousPlayCount);
    // Special sounds fall back to the ordinary effects source when no special source is assigned.
    AudioSource* source =
        isSpecialSound && specialSfxSource ? specialSfxSource.get() : sfxSource.get();
    if (source && sound->clip) source->playOneShot(sound->clip, volume);
    // The slot is freed after 70% of the clip, so a 2-second clip counts for 1.4 seconds and a new
    // copy may start over its tail. A missing clip gives a wait of 0.
    co_await waitSeconds(0.7f * (sound->clip ? sound->clip->length() : 0.0f));
    --sound->simultaneousPlayCount;
}

void SoundManager::PlayMusic(Sound& music, bool loop) {
    if (bgmSource) {
        bgmSource->clip = music.clip;
        bgmSource->setLoop(loop);
        bgmSource->play();
    }
    // The state is set even without a source, so pause and resume keep working on the state alone.
    musicState = PlayingState::Playing;
}

void SoundManager::PauseMusic() {
    if (musicState != PlayingState::Playing) return;
    if (bgmSource) bgmSource->pause();
    musicState = PlayingState::Paused;
}

void SoundManager::ResumeMusic() {
    // Only paused music resumes; stopped music needs PlayMusic to start again.
    if (musicState != PlayingState::Paused) return;
    if (bgmSource) bgmSource->unPause();
    musicState = PlayingState::Playing;
}

void SoundManager::StopMusic() {
    if (bgmSource) bgmSource->stop();
    musicState = PlayingState::Stopped;
}

bool SoundManager::IsMusicOff() const {
    return Settings::getInt(MUSIC_PREF_KEY, MUSIC_ON) == MUSIC_OFF;
}

bool SoundManager::IsSoundOff() const {
    return Settings::getInt(SOUND_PREF_KEY, SOUND_ON) == SOUND_OFF;
}

void SoundManager::SetMusicOn(bool isOn) {
    // The old value is read before the write, because afterwards there would be nothing to compare
    // and no way to tell a real change from a repeat.
    int old = Settings::getInt(MUSIC_PREF_KEY, MUSIC_ON);
    int now = isOn ? MUSIC_ON : MUSIC_OFF;
    Settings::setInt(MUSIC_PREF_KEY, now);
    if (bgmSource) bgmSource->setMute(!isOn);
    if (old != now && MusicStatusChanged.hasSubscribers()) MusicStatusChanged.raise(isOn);
}

void SoundManager::SetSoundOn(bool isOn) {
    int old = Settings::getInt(SOUND_PREF_KEY, SOUND_ON);
    int now = isOn ? SOUND_ON : SOUND_OFF;
    Settings::setInt(SOUND_PREF_KEY, now);
    if (sfxSource) sfxSource->setMute(!isOn);
    if (specialSfxSource) specialSfxSource->setMute(!isOn);
    if (old != now && SoundStatusChanged.hasSubscribers()) SoundStatusChanged.raise(isOn);
}

void SoundManager::ToggleMusic() {
    if (IsMusicOff()) {
        SetMusicOn(true);
        // Music that was stopped stays stopped when the switch goes on; only a paused track
        // continues.
        if (musicState == PlayingState::Paused) ResumeMusic();
    } else {
        SetMusicOn(false);
        // Pausing as well as muting holds the track's position until the switch is turned on
        // again.
        if (musicState == PlayingState::Playing) PauseMusic();
    }
}

// The current "off" answer serves as the new "on" value, which flips the switch: off gives true
// and turns sound on.
void SoundManager::ToggleSound() { SetSoundOn(IsSoundOff()); }

}  // namespace Tolvo
