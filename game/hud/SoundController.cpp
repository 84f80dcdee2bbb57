/*
 * Plays a scene's one-shot effects and publishes itself through Static, which the run-end screen
 * uses to reach it. Click, crash and pick-up sounds share the pair in audioSources, while coin and
 * vehicle sounds use the source on the component's own object. Static is set in start(), so
 * callers must test it first.
 */
#include "game/hud/SoundController.h"

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Log.h"
#include "scene/Describe.h"
#include "scene/Engine.h"

namespace nitro {

void SoundController::describe(Describe<SoundController>& d) {
    d.field("audioSources", &SoundController::audioSources)
        .field("boostAudioControl", &SoundController::boostAudioControl)
        .field("BgSoundsObj", &SoundController::BgSoundsObj)
        .field("clickSound", &SoundController::clickSound)
        .field("BIKECrashSound", &SoundController::BIKECrashSound)
        .field("coinHitSound", &SoundController::coinHitSound)
        .field("pickUpSound", &SoundController::pickUpSound)
        .field("BrakeSound", &SoundController::BrakeSound)
        .field("Slider", &SoundController::Slider)
        .method("PlayClickSound", &SoundController::PlayClickSound)
        .method("PlayBIKECrashSound", &SoundController::PlayBIKECrashSound)
        .method("PlayPowerPickUp", &SoundController::PlayPowerPickUp)
        .method("playCoinHit", &SoundController::playCoinHit)
        .method("playBrakeSound", &SoundController::playBrakeSound)
        .method("PlaySlider", &SoundController::PlaySlider);
}

void SoundController::start() {
    Static = this;
    // The scenes with build index 0 and 1 start with their background sounds switched off.
    int index = SceneManager::activeSceneBuildIndex();
    if ((index == 0 || index == 1) && BgSoundsObj) BgSoundsObj->setActive(false);
}

// Looked up on each call and null when the object carries no source, so callers test the result.
AudioSource* SoundController::ownSource() const { return gameObject().getComponent<AudioSource>(); }

// The second source is used only while the first is playing, and is not itself tested: a third
// clip in that time goes to the second as well. With fewer than two usable sources it warns and
// plays nothing.
void SoundController::swithAudioSources(const std::shared_ptr<AudioClip>& clip) {
    if (audioSources.size() < 2 || !audioSources[0] || !audioSources[1]) {
        Log::warning("the sound controller needs two audio sources");
        return;
    }
    if (audioSources[0]->isPlaying())
        audioSources[1]->playOneShot(clip);
    else
        audioSources[0]->playOneShot(clip);
}

void SoundController::PlayClickSound() { swithAudioSources(clickSound); }
void SoundController::PlayBIKECrashSound() { swithAudioSources(BIKECrashSound); }
void SoundController::PlayPowerPickUp() { swithAudioSources(pickUpSound); }

void SoundController::playCoinHit() {
    if (AudioSource* s = ownSource()) s->playOneShot(coinHitSound);
}

void SoundController::PlayVehicleSound(const std::shared_ptr<AudioClip>& clip) {
    // The test keeps the log line from calling name() on a null clip.
    Log::info(clip ? clip->name() : std::string("(no clip)"));
    if (AudioSource* s = ownSource()) s->playOneShot(clip);
}

void SoundController::playBrakeSound() {}
void SoundController::PlaySlider() {}

}  // namespace nitro
